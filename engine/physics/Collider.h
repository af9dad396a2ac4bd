#pragma once
// Collider: the shape of a game object for physics. A collider on an object with a
// Rigidbody, or below one in the hierarchy, is part of that body (all the solid
// colliders of a body form one compound shape); a collider with no body above it
// is static.
//
// A trigger collider (SetIsTrigger) takes part in no collision: it reports what
// overlaps it through OnTriggerEnter/Stay/Exit. Contacts and triggers are reported
// to the components of the body's object, or of the collider's own object when it
// has no body (see Physics.h for the exact rules). Disabling the collider (or its
// object) takes it out of the world at once.
//
// The shape follows the transform: its centre and size are in the transform's
// local space, scaled by its lossy scale.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct PhysicsCollider;
}

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // The body this collider belongs to: the nearest enabled Rigidbody on its object
  // or an ancestor; null for a static collider.
  Rigidbody* AttachedRigidbody() const;

  // The world-space box around the shape where physics holds it now; an empty box
  // at the transform's position while the collider is not in the world.
  engine::Bounds Bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  // Subclasses call this whenever a parameter of their shape changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  // The shape around the collider's centre (the caller places the centre), with
  // the transform's lossy scale baked in; convexOnly on bodies and for triggers.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool convexOnly) const = 0;
  // The shape's centre in the transform's local space.
  virtual Vector3 ShapeCenter() const = 0;

  bool isTrigger_ = false;
  detail::PhysicsCollider* rec_ = nullptr;
};

}  // namespace engine
