/*
 * Builds the Bullet constraint that locks the two joint frames together, leaving no relative
 * movement or rotation free.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

btTypedConstraint* FixedJoint::Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                     const btTransform& frameB) const {
  return new btFixedConstraint(a, b, frameA, frameB);
}

}  // namespace engine
