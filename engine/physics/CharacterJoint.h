#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// CharacterJoint: a ball joint for limbs. It twists about Axis between the low and
// high twist limits and swings about SwingAxis by up to Swing1Limit and about the
// third axis by up to Swing2Limit (degrees).
class CharacterJoint : public Joint {
 public:
  const Vector3& SwingAxis() const { return swingAxis_; }  // default (0, 1, 0)
  void SetSwingAxis(const Vector3& axis);
  float LowTwistLimit() const { return lowTwist_; }    // default -20
  void SetLowTwistLimit(float degrees);
  float HighTwistLimit() const { return highTwist_; }  // default 70
  void SetHighTwistLimit(float degrees);
  float Swing1Limit() const { return swing1_; }        // default 40
  void SetSwing1Limit(float degrees);
  float Swing2Limit() const { return swing2_; }        // default 40
  void SetSwing2Limit(float degrees);

 private:
  btTypedConstraint* Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                           const btTransform& frameB) const override;
  Vector3 SecondaryAxis() const override { return swingAxis_; }
  Vector3 swingAxis_{0.0f, 1.0f, 0.0f};
  float lowTwist_ = -20.0f;
  float highTwist_ = 70.0f;
  float swing1_ = 40.0f;
  float swing2_ = 40.0f;
};

}  // namespace engine
