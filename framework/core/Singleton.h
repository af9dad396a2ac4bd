#pragma once
// Singleton<T>: base of the game's one-per-run scene components (T is the deriving
// type). The first T to wake is registered; a later one destroys itself (its
// component only, not its object) when it wakes, and nothing else happens to it.
// The slot is a weak handle, so HasInstance() is false from the moment the
// registered instance's destruction starts, before its destruction handler runs.
// Main thread only.
//
//   class MenuManager : public framework::Singleton<MenuManager> {
//    protected:
//     void OnInstanceAssigned() override { ... }   // only the registered one gets here
//   };

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace framework {

template <typename T>
class Singleton : public engine::Behaviour {
 public:
  // The registered instance, or null.
  static T* Instance() { return s_instance.Get(); }
  static bool HasInstance() { return static_cast<bool>(s_instance); }

  void Awake() final {
    if (s_instance && s_instance.Get() != this) {
      engine::Object::Destroy(this);
      return;
    }
    s_instance = static_cast<T*>(this);
    registered_ = true;
    OnInstanceAssigned();
  }
  void OnDestroy() final {
    if (!registered_) return;
    registered_ = false;
    // The handle already tests false here; a successor may have registered meanwhile.
    if (!s_instance) s_instance.Reset();
    OnInstanceDestroyed();
  }

 protected:
  // Run for the component that became the registered instance, after it registered
  // and when it is destroyed.
  virtual void OnInstanceAssigned() {}
  virtual void OnInstanceDestroyed() {}

 private:
  inline static engine::Ref<T> s_instance;
  bool registered_ = false;
};

}  // namespace framework
