/*
 * Keeps two sets of physics settings for one body part, the animated defaults and the ragdoll
 * ones, and writes either set to the body on request. The constructor captures the defaults from
 * the live body and copies them into the ragdoll set, so the two are equal until a caller edits
 * the ragdoll fields. Only the defaults carry a pose, so applying the ragdoll set leaves the part
 * where it is.
 */
#include "driving/driver/RigidbodyData.h"

#include "engine/core/Transform.h"

namespace driving {

using engine::Quaternion;

RigidbodyData::RigidbodyData(engine::Rigidbody* body, engine::Transform* root) : m_rigidbody(body), m_root(root) {
  UpdateDefaultState();
  m_interpolation = m_defaultInterpolation;
  m_constraints = m_defaultConstraints;
  m_isKinematic = m_defaultIsKinematic;
  m_drag = m_defaultDrag;
  m_angularDrag = m_defaultAngularDrag;
}

void RigidbodyData::UpdateDefaultState() {
  engine::Rigidbody* body = m_rigidbody.Get();
  if (!body) return;
  const engine::Transform* t = body->transform();
  if (const engine::Transform* root = m_root.Get()) {
    m_defaultPosition = root->InverseTransformPoint(t->Position());
    // Takes the root's turn out of the part's: with the root at yaw 90 and the part at yaw 120,
    // yaw 30 is stored, and a root later at yaw 180 puts the part at 210.
    m_defaultRotation = Quaternion::Inverse(root->Rotation()) * t->Rotation();
  } else {
    m_defaultPosition = t->Position();
    m_defaultRotation = t->Rotation();
  }
  m_defaultInterpolation = body->Interpolation();
  m_defaultConstraints = body->Constraints();
  m_defaultIsKinematic = body->IsKinematic();
  m_defaultDrag = body->Drag();
  m_defaultAngularDrag = body->AngularDrag();
}

void RigidbodyData::ApplyDefaultState() {
  engine::Rigidbody* body = m_rigidbody.Get();
  if (!body) return;
  body->SetInterpolation(m_defaultInterpolation);
  body->SetConstraints(m_defaultConstraints);
  body->SetIsKinematic(m_defaultIsKinematic);
  body->SetDrag(m_defaultDrag);
  body->SetAngularDrag(m_defaultAngularDrag);
  engine::Transform* t = body->transform();
  if (const engine::Transform* root = m_root.Get()) {
    t->SetPositionAndRotation(root->TransformPoint(m_defaultPosition), root->Rotation() * m_defaultRotation);
  } else {
    t->SetPositionAndRotation(m_defaultPosition, m_defaultRotation);
  }
}

void RigidbodyData::ApplyNewState() {
  engine::Rigidbody* body = m_rigidbody.Get();
  if (!body) return;
  body->SetInterpolation(m_interpolation);
  body->SetConstraints(m_constraints);
  body->SetIsKinematic(m_isKinematic);
  body->SetDrag(m_drag);
  body->SetAngularDrag(m_angularDrag);
}

}  // namespace driving
