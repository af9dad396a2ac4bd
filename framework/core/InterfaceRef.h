#pragma once
// Weak handles to interfaces the framework calls back (ordered views, fade
// receivers). An interface derives from WeaklyHeld; InterfaceRef<T> then tests false
// once the implementing object is gone: deleted, or, for an engine object, once its
// destruction has started. So a list of such handles never calls into a dead object.
//
//   class IOrderedView : public WeaklyHeld { ... };
//   InterfaceRef<IOrderedView> ref(view);
//   if (IOrderedView* v = ref.Get()) v->OnVisibilityChanged(true);
//
// Main thread only.

#include <memory>

#include "engine/core/Object.h"

namespace framework {

class WeaklyHeld {
 public:
  WeaklyHeld(const WeaklyHeld&) : WeaklyHeld() {}
  WeaklyHeld& operator=(const WeaklyHeld&) { return *this; }

  // False once an engine object implementing the interface has begun its destruction.
  bool IsHeldAlive() const {
    const auto* object = dynamic_cast<const engine::Object*>(this);
    return !object || object->IsAlive();
  }

 protected:
  WeaklyHeld() : life_(std::make_shared<const WeaklyHeld*>(this)) {}
  virtual ~WeaklyHeld() { *life_ = nullptr; }

 private:
  template <typename T>
  friend class InterfaceRef;
  std::shared_ptr<const WeaklyHeld*> life_;
};

template <typename T>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const WeaklyHeld*>(target)->life_;
  }

  T* Get() const {
    auto life = life_.lock();
    return life && *life && (*life)->IsHeldAlive() ? ptr_ : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  // The object this handle was made for, alive or not (for identity tests only).
  const T* Address() const { return ptr_; }

 private:
  std::weak_ptr<const WeaklyHeld*> life_;
  T* ptr_ = nullptr;
};

}  // namespace framework
