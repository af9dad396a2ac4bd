/*
 * Moves the figure's root between seat and open world and switches its parts to match. Awake
 * records the seat placement and the parts' animated settings, which later switches restore, so
 * the figure must be seated and animated when it runs.
 */
#include "driving/driver/RagdollController.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace driving {

namespace {

// Adds whole turns to negative angles: -450 becomes -90, then 270. Angles of zero or more stay as
// they are.
engine::Vector3 Positive(engine::Vector3 e) {
  for (float* a : {&e.x, &e.y, &e.z}) {
    while (*a < 0.0f) *a += 360.0f;
  }
  return e;
}

}  // namespace

void RagdollController::Awake() {
  engine::Transform* root = transform();
  if (!_rigidbody) _rigidbody = GetComponent<engine::Rigidbody>();
  m_defaultLocalPos = root->LocalPosition();
  m_defaultLocalRot = Positive(root->LocalEulerAngles());
  m_defParent = root->Parent();
  for (auto& body : m_rigidbodies) body.UpdateDefaultState();
  for (auto& collider : m_colliders) collider.UpdateDefaultState();
  for (auto& joint : m_joints) joint.UpdateDefaultState();
  // Claims the opposite state, so the call below gets past its early return and really applies the
  // animated settings.
  m_isRagdoll = true;
  SetRagdollState(false);
}

void RagdollController::SetRagdollState(bool enabled) {
  engine::Transform* root = transform();
  if (enabled) {
    if (_rigidbody) _rigidbody->SetIsKinematic(false);
    root->SetParent(nullptr, true);
  } else {
    if (_rigidbody) _rigidbody->SetIsKinematic(true);
    root->SetParent(m_defParent.Get(), true);
    // Set after the parent, since both values are relative to it.
    root->SetLocalPosition(m_defaultLocalPos);
    root->SetLocalRotation(engine::Quaternion::Euler(m_defaultLocalRot));
  }
  // The root is placed before this check, so repeating a state still puts the figure back in its
  // seat.
  if (enabled == m_isRagdoll) return;
  m_isRagdoll = enabled;
  for (auto& body : m_rigidbodies) enabled ? body.ApplyNewState() : body.ApplyDefaultState();
  for (auto& collider : m_colliders) enabled ? collider.ApplyNewState() : collider.ApplyDefaultState();
  for (auto& joint : m_joints) enabled ? joint.ApplyNewState() : joint.ApplyDefaultState();
}

std::vector<engine::Collider*> RagdollController::GetColliders() const {
  std::vector<engine::Collider*> colliders;
  for (const auto& data : m_colliders) {
    if (engine::Collider* c = data.m_collider.Get()) colliders.push_back(c);
  }
  return colliders;
}

}  // namespace driving
