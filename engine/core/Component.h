#pragma once
// Component: a piece of behaviour or data attached to a GameObject. The engine
// calls the lifecycle hooks below; override those you need.
//
// Lifecycle (see ObjectLifecycle for the exact rules):
//   Awake      once, when the object is first active in the hierarchy (inside
//              AddComponent or Instantiate, or at first activation). Objects built
//              together (a scene, a template) all wake before any of them enables.
//   OnEnable   each time the component becomes active and enabled; never for one
//              that was destroyed before (a component that destroys itself in its
//              own Awake gets no further calls but OnDestroy).
//   Start      once, before the component's first FixedUpdate/Update, on the frame
//              after it was enabled if it was enabled mid-frame.
//   FixedUpdate, Update, LateUpdate  while active and enabled.
//   OnDisable  each time it stops being active and enabled.
//   OnDestroy  once, after its life token has flipped (Ref<T> already tests false).

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& Tag() const;
  bool CompareTag(const std::string& tag) const;
  // A component shares its game object's name.
  const std::string& Name() const override;
  void SetName(std::string name) override;

  template <typename T> T* GetComponent() const;
  template <typename T> std::vector<T*> GetComponents() const;
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent(bool includeInactive = false) const;

  // Components with a lower order run their callbacks earlier in each phase.
  virtual int ExecutionOrder() const { return 0; }

  // True while the engine treats the component as running (Update and friends).
  bool IsActiveAndEnabled() const { return live_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A class that does not override these leaves them to this base, which tells the
  // engine so: it then stops calling them on that component each frame and step.
  virtual void FixedUpdate() { quiet_ |= kQuietFixedUpdate; }
  virtual void Update() { quiet_ |= kQuietUpdate; }
  virtual void LateUpdate() { quiet_ |= kQuietLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 protected:
  Component();
  // Behaviours can be switched off; plain components are always enabled.
  bool enabled_ = true;

 private:
  friend class GameObject;
  friend class ObjectLifecycle;
  friend class UpdateList;

  GameObject* gameObject_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;             // active in hierarchy, enabled and OnEnable called
  bool startPending_ = false;
  bool destroyPending_ = false;
  int slot_ = -1;                 // index in the update list, -2 while waiting to join
  static constexpr unsigned char kQuietFixedUpdate = 1, kQuietUpdate = 2, kQuietLateUpdate = 4;
  unsigned char quiet_ = 0;       // the per-frame calls found to do nothing
  long long sequence_ = 0;        // creation order, ties the execution order
};

}  // namespace engine
