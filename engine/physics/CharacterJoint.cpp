#include "engine/physics/CharacterJoint.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void CharacterJoint::SetSwingAxis(const Vector3& axis) {
  swingAxis_ = axis;
  Changed();
}

void CharacterJoint::SetLowTwistLimit(float degrees) {
  lowTwist_ = degrees;
  Changed();
}

void CharacterJoint::SetHighTwistLimit(float degrees) {
  highTwist_ = degrees;
  Changed();
}

void CharacterJoint::SetSwing1Limit(float degrees) {
  swing1_ = degrees;
  Changed();
}

void CharacterJoint::SetSwing2Limit(float degrees) {
  swing2_ = degrees;
  Changed();
}

btTypedConstraint* CharacterJoint::Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                         const btTransform& frameB) const {
  // Bullet's twist range is symmetric: turn this body's frame to the middle of ours.
  float low = std::min(lowTwist_, highTwist_), high = std::max(lowTwist_, highTwist_);
  float middle = (low + high) * 0.5f * Mathf::Deg2Rad();
  btTransform centred = frameA * btTransform(btQuaternion(btVector3(1, 0, 0), -middle));
  auto* joint = new btConeTwistConstraint(a, b, centred, frameB);
  // Bullet's first swing span turns about the frame's z axis, the second about y
  // (our swing axis).
  auto span = [](float degrees) { return std::clamp(std::abs(degrees), 0.0f, 177.0f) * Mathf::Deg2Rad(); };
  joint->setLimit(span(swing2_), span(swing1_), (high - low) * 0.5f * Mathf::Deg2Rad());
  return joint;
}

}  // namespace engine
