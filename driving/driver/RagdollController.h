#pragma once
// RagdollController: switches the driver figure between animated (in its seat,
// kinematic, moved by the car and the animator) and ragdoll (detached from the
// car, its parts thrown about by physics). On the figure's root.
//
// When it wakes it takes the root's seat placement (parent, local position and
// rotation) and every part's animated settings, then starts animated. Switching
// places the root every time (detached, keeping its world placement, for the
// ragdoll; back under the seat's parent at the seat placement when animated) and,
// when the state really changes, applies the parts' settings: bodies, then
// colliders, then joints.

#include <vector>

#include "driving/driver/ColliderData.h"
#include "driving/driver/JointData.h"
#include "driving/driver/RigidbodyData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace driving {

class RagdollController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> m_rootTransform;
  // Parents before their children.
  std::vector<RigidbodyData> m_rigidbodies;
  std::vector<ColliderData> m_colliders;
  std::vector<JointData> m_joints;
  engine::Ref<engine::Rigidbody> _rigidbody;
  bool m_isRagdoll = false;
  engine::Vector3 m_defaultLocalPos;
  // Euler angles, each in 0..360.
  engine::Vector3 m_defaultLocalRot;
  engine::Ref<engine::Transform> m_defParent;

  void SetRagdollState(bool enabled);
  void ToggleRagdollState() { SetRagdollState(!m_isRagdoll); }
  std::vector<engine::Collider*> GetColliders() const;
  std::vector<RigidbodyData>& RigidbodyDatas() { return m_rigidbodies; }
  bool IsRagdoll() const { return m_isRagdoll; }

  void Awake() override;
};

}  // namespace driving
