#pragma once
// OrbitalObjectHandler: the garage camera's orbit rig. It places two transforms, one
// for the position and one for the rotation (often the same), on a sphere of radius
// m_offset around a target (the shown car, or its interior camera anchor), looking at
// it from the angles in m_localAngularOffset (pitch x, yaw y, roll z, degrees, relative
// to the target's rotation). Drag input (HandleInput) turns the angles; each frame the
// holders move to the pose by the orbiting mode.
//
// Angles are kept in [-180, 180). With clamping on they stay within m_minAngles and
// m_maxAngles (yaw bounds of 181 lie beyond the wrap, so yaw turns freely). Input is
// added and wrapped before it is clamped, so an angle kept as, say, 350 counts as -10.
// A target carrying an OrbitalObjectPoint overrides the rig's settings when it becomes
// the target.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "garage/camera/OrbitingMode.h"

namespace engine {
class Rigidbody;
}

namespace garage {

class OrbitalObjectHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> m_target;
  engine::Ref<engine::Transform> m_positionHolder;
  engine::Ref<engine::Transform> m_rotationHolder;
  float m_offset = 5.0f;
  OrbitingMode m_orbitingMode = OrbitingMode::Smoothed;
  float m_positionSmoothing = 0.95f;
  float m_rotationSmoothing = 0.95f;
  engine::Vector3 m_sensitivity{1.0f, 1.0f, 1.0f};
  bool m_clampAngles = false;
  bool m_keepRotationWhenDisabled = false;
  engine::Vector3 m_minAngles{-45.0f, -181.0f, 0.0f};
  engine::Vector3 m_maxAngles{45.0f, 181.0f, 0.0f};

  engine::Transform* Target() const { return m_target.Get(); }
  // Nothing for the same target; a new one's OrbitalObjectPoint is applied.
  void SetTarget(engine::Transform* target);
  engine::Transform* PositionHolder() const { return m_positionHolder.Get(); }
  void SetPositionHolder(engine::Transform* holder) { m_positionHolder = holder; }
  engine::Transform* RotationHolder() const { return m_rotationHolder.Get(); }
  void SetRotationHolder(engine::Transform* holder) { m_rotationHolder = holder; }

  void SetSensitivity(const engine::Vector3& sensitivity) { m_sensitivity = sensitivity; }
  float Offset() const { return m_offset; }
  void SetOffset(float offset) { m_offset = offset; }
  bool clampAngles() const { return m_clampAngles; }
  // Switching clamping on clamps the angles at once.
  void SetClampAngleState(bool clamp);
  const engine::Vector3& minAngles() const { return m_minAngles; }
  const engine::Vector3& maxAngles() const { return m_maxAngles; }
  // While clamping, the angles follow a bound that passes them.
  void SetMinAngles(const engine::Vector3& angles);
  void SetMaxAngles(const engine::Vector3& angles);
  const engine::Vector3& LocalAngularOffset() const { return m_localAngularOffset; }
  // Wrapped, then clamped when clamping is on.
  void SetLocalAngularOffset(const engine::Vector3& angles);
  void ResetLocalAngularOffset() { SetLocalAngularOffset(engine::Vector3::Zero()); }
  OrbitingMode orbitingMode() const { return m_orbitingMode; }
  // An int that is no mode is ignored.
  void SetOrbitingMode(int mode);
  void SetOrbitingMode(OrbitingMode mode) { m_orbitingMode = mode; }

  // Turns the angles by a drag: y pitches, x yaws, z rolls, each by its sensitivity.
  void HandleInput(const engine::Vector3& input);

  // The pose the holders move to.
  const engine::Vector3& ExpectedPosition() const { return m_expectedPosition; }
  const engine::Quaternion& ExpectedRotation() const { return m_expectedRotation; }

  // An angle in degrees wrapped into [-180, 180).
  static float WrapAngle(float degrees);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  engine::Vector3 Clamped(const engine::Vector3& angles) const;
  static engine::Vector3 Wrapped(const engine::Vector3& angles);
  void TakeTarget();

  engine::Ref<engine::Rigidbody> m_positionHolderRigidbody;  // the target's body
  engine::Vector3 m_expectedPosition;
  engine::Quaternion m_expectedRotation;
  engine::Vector3 m_localAngularOffset;
  engine::Vector3 m_center;
  engine::Vector3 m_lastLocalAngularOffset;
  engine::Quaternion m_lastTargetRotation;
};

}  // namespace garage
