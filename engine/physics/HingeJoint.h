#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Angle limits in degrees.
struct JointLimits {
  float min = 0.0f;
  float max = 0.0f;
};

// HingeJoint: the bodies turn about Axis only, within Limits when UseLimits.
class HingeJoint : public Joint {
 public:
  bool UseLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  const JointLimits& Limits() const { return limits_; }
  void SetLimits(const JointLimits& limits);

 private:
  btTypedConstraint* Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                           const btTransform& frameB) const override;
  bool useLimits_ = false;
  JointLimits limits_;
};

}  // namespace engine
