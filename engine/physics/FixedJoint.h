#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// FixedJoint: holds the two bodies in their relative pose.
class FixedJoint : public Joint {
 private:
  btTypedConstraint* Build(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                           const btTransform& frameB) const override;
};

}  // namespace engine
