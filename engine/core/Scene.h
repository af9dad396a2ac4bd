#pragma once
// Scene: a value handle to a loaded (or once loaded) scene. Copyable; an unloaded
// scene's handle stays valid as a value but answers IsLoaded() false.

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}

  int Handle() const { return handle_; }
  bool IsValid() const;
  bool IsLoaded() const;
  std::string Name() const;
  int BuildIndex() const;   // -1 for scenes made at run time
  std::vector<GameObject*> GetRootGameObjects() const;
  int RootCount() const;

  friend bool operator==(const Scene& a, const Scene& b) { return a.handle_ == b.handle_; }

 private:
  int handle_ = 0;
};

}  // namespace engine
