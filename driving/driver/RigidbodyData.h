#pragma once
// RigidbodyData: one body part of the driver figure: its ragdoll settings and the
// animated ones (the defaults), with the part's animated pose. The pose is kept
// relative to the figure's root, so restoring it puts the limb back in the seat
// wherever the car has gone since, not where it was when the pose was taken.

#include "driving/driver/IDefaultStateProvider.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class Transform;
}

namespace driving {

class RigidbodyData : public IDefaultStateProvider {
 public:
  RigidbodyData() = default;
  // For a body of the figure rooted at `root`: its current settings become both its
  // ragdoll settings and its defaults.
  RigidbodyData(engine::Rigidbody* body, engine::Transform* root);

  engine::Ref<engine::Rigidbody> m_rigidbody;
  engine::Ref<engine::Transform> m_root;
  engine::RigidbodyInterpolation m_interpolation = engine::RigidbodyInterpolation::Interpolate;
  engine::RigidbodyConstraints m_constraints = engine::RigidbodyConstraints::None;
  bool m_isKinematic = false;
  float m_drag = 0.0f;
  float m_angularDrag = 0.05f;

  // Relative to the root.
  engine::Vector3 m_defaultPosition;
  engine::Quaternion m_defaultRotation = engine::Quaternion::Identity();
  engine::RigidbodyInterpolation m_defaultInterpolation = engine::RigidbodyInterpolation::None;
  engine::RigidbodyConstraints m_defaultConstraints = engine::RigidbodyConstraints::None;
  bool m_defaultIsKinematic = false;
  float m_defaultDrag = 0.0f;
  float m_defaultAngularDrag = 0.05f;

  void UpdateDefaultState() override;
  void ApplyDefaultState() override;
  void ApplyNewState() override;
};

}  // namespace driving
