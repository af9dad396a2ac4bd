/*
 * Builds a Bullet hinge from the joint's frames, with angle limits only when they are switched on;
 * each setter marks the joint changed.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void HingeJoint::SetUseLimits(bool on) {
  useLimits_ = on;
  Changed();
}

void HingeJoint::SetLimits(const JointLimits& limits) {
  limits_ = limits;
  Changed();
}

btTypedConstraint* HingeJoint::Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                     const btTransform& frameB) const {
  // Bullet hinges about the frames' z axis; ours run along x.
  btTransform toZ(btQuaternion(btVector3(0, 1, 0), Mathf::PI() * 0.5f));
  // A quarter turn about y carries z (0, 0, 1) onto x (1, 0, 0). Both frames get it, so their
  // relative pose stays the same.
  auto* hinge = new btHingeConstraint(a, b, frameA * toZ, frameB * toZ);
  if (useLimits_) {
    hinge->setLimit(limits_.min * Mathf::Deg2Rad(), limits_.max * Mathf::Deg2Rad());
  }
  return hinge;
}

}  // namespace engine
