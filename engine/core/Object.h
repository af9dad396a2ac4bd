#pragma once
// Base of every engine object (game objects, components). An object has a name and
// a stable instance id, and a life token that weak handles (Ref<T>) and bound
// delegates watch: it flips to dead before OnDestroy runs.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

namespace detail {
struct Life {
  Object* object = nullptr;  // null once the object is destroyed
};
}  // namespace detail

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return id_; }

  // False from the moment the object's destruction starts.
  bool IsAlive() const { return life_->object != nullptr; }
  const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

  // Destroys a game object (with its children) or a component at the end of the
  // frame, or after `delay` seconds of scaled time. Null or already destroyed: no-op.
  static void Destroy(Object* object, float delay = 0.0f);
  // Destroys at once; avoid inside callbacks of the object itself.
  static void DestroyImmediate(Object* object);
  // Keeps the root of the given object (or of a component's object) across scene loads.
  static void DontDestroyOnLoad(Object* object);

  // The first live component of type T in the loaded scenes (creation order);
  // inactive objects only when asked.
  template <typename T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <typename T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 protected:
  explicit Object(std::string name);

 private:
  friend class ObjectLifecycle;
  void MarkDead() { life_->object = nullptr; }

  std::string name_;
  int id_;
  std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
