#pragma once
// RagdollPart: the ragdoll switch for one part of a figure alone: SetState applies
// the ragdoll or the animated settings of its bodies (its colliders and joints
// keep theirs).

#include <vector>

#include "driving/driver/ColliderData.h"
#include "driving/driver/JointData.h"
#include "driving/driver/RigidbodyData.h"
#include "engine/core/Behaviour.h"

namespace driving {

class RagdollPart : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Rigidbody>> m_rigidbodies;
  std::vector<ColliderData> m_colliders;
  std::vector<JointData> m_joints;
  std::vector<RigidbodyData> m_rigidbodiesData;

  void SetState(bool enabled);

  void Awake() override;
};

}  // namespace driving
