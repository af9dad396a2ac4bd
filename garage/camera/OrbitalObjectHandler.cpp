/*
 * Works out a camera pose on a sphere around the target and moves two holders towards it, one for
 * position and one for rotation. Input and setters only change m_localAngularOffset, the angles
 * relative to the target; LateUpdate turns them into a world pose and applies it at once or eased.
 * A new target can bring its own settings through an OrbitalObjectPoint. Disabling remembers the
 * angles and the target's rotation, from which OnEnable can restore the view direction.
 */
#include "garage/camera/OrbitalObjectHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "garage/camera/FrameSmoothing.h"
#include "garage/camera/OrbitalObjectPoint.h"

namespace garage {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

// Maps an angle into [-180, 180): 350 gives 530, then 170, then -10. For -190 the shifted value is
// -10, which must be lifted to 350 first because fmod would keep it negative; the result is 170.
// Exactly 180 becomes -180.
float OrbitalObjectHandler::WrapAngle(float degrees) {
  float a = degrees + 180.0f;
  if (a < 0.0f) a += 360.0f * std::ceil(-a / 360.0f);
  return std::fmod(a, 360.0f) - 180.0f;
}

Vector3 OrbitalObjectHandler::Wrapped(const Vector3& angles) {
  return {WrapAngle(angles.x), WrapAngle(angles.y), WrapAngle(angles.z)};
}

Vector3 OrbitalObjectHandler::Clamped(const Vector3& angles) const {
  if (!m_clampAngles) return angles;
  return {Mathf::Clamp(angles.x, m_minAngles.x, m_maxAngles.x), Mathf::Clamp(angles.y, m_minAngles.y, m_maxAngles.y),
          Mathf::Clamp(angles.z, m_minAngles.z, m_maxAngles.z)};
}

void OrbitalObjectHandler::SetClampAngleState(bool clamp) {
  m_clampAngles = clamp;
  // Switching the clamp on pulls the current angles inside the bounds at once; switching it off
  // leaves them as they are.
  if (clamp) m_localAngularOffset = Clamped(m_localAngularOffset);
}

void OrbitalObjectHandler::SetMinAngles(const Vector3& angles) {
  m_minAngles = angles;
  m_localAngularOffset = Clamped(m_localAngularOffset);
}

void OrbitalObjectHandler::SetMaxAngles(const Vector3& angles) {
  m_maxAngles = angles;
  m_localAngularOffset = Clamped(m_localAngularOffset);
}

void OrbitalObjectHandler::SetLocalAngularOffset(const Vector3& angles) {
  m_localAngularOffset = Clamped(Wrapped(angles));
}

void OrbitalObjectHandler::SetOrbitingMode(int mode) {
  // Numbers outside the enum, such as -1 or 3, leave the mode unchanged.
  if (mode >= static_cast<int>(OrbitingMode::Fixed) && mode <= static_cast<int>(OrbitingMode::DoublyLerped)) {
    m_orbitingMode = static_cast<OrbitingMode>(mode);
  }
}

void OrbitalObjectHandler::HandleInput(const Vector3& input) {
  // The axes cross over: input.x turns about y and input.y about x, each scaled by the sensitivity
  // of the axis it turns.
  const Vector3 turned{m_localAngularOffset.x + input.y * m_sensitivity.x,
                       m_localAngularOffset.y + input.x * m_sensitivity.y,
                       m_localAngularOffset.z + input.z * m_sensitivity.z};
  // Wrapped first: a kept angle of 350 is -10, inside the bounds, not past the upper one.
  m_localAngularOffset = Wrapped(Clamped(Wrapped(turned)));
}

void OrbitalObjectHandler::TakeTarget() {
  engine::Transform* target = m_target.Get();
  // This is the target's own rigidbody, not one on the position holder; it is null without a
  // target.
  m_positionHolderRigidbody = target ? target->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
  if (!target) return;
  if (auto* point = target->gameObject()->GetComponent<OrbitalObjectPoint>()) point->ApplyTo(*this);
}

void OrbitalObjectHandler::SetTarget(engine::Transform* target) {
  // Setting the same target again must not reapply its point, which could throw away the angles
  // the player has turned to.
  if (target == m_target.Get()) return;
  m_target = target;
  TakeTarget();
}

void OrbitalObjectHandler::Awake() {
  m_lastLocalAngularOffset = m_localAngularOffset;
  if (engine::Transform* target = m_target.Get()) {
    m_lastTargetRotation = target->Rotation();
    TakeTarget();
  }
  m_expectedPosition = m_positionHolderRigidbody ? m_positionHolderRigidbody->Position() : transform()->Position();
  m_expectedRotation = transform()->Rotation();
  // Gives the pose fields a starting value, which LateUpdate uses for as long as there is no
  // target.
  m_center = m_expectedPosition;
}

void OrbitalObjectHandler::OnEnable() {
  engine::Transform* target = m_target.Get();
  if (!m_keepRotationWhenDisabled || !target) return;
  // The camera keeps its direction in the world though the target turned meanwhile.
  const Quaternion kept =
      Quaternion::Inverse(target->Rotation()) * m_lastTargetRotation * Quaternion::Euler(m_lastLocalAngularOffset);
  // For turns about y alone: with an offset of 50 and a target that turned from 0 to 30 meanwhile,
  // the new offset is 20, so the world angle is still 50.
  m_localAngularOffset = kept.EulerAngles();
}

// Both values are needed: the angles are relative to the target, so without its rotation the world
// direction could not be rebuilt.
void OrbitalObjectHandler::OnDisable() {
  m_lastLocalAngularOffset = m_localAngularOffset;
  if (engine::Transform* target = m_target.Get()) m_lastTargetRotation = target->Rotation();
}

void OrbitalObjectHandler::LateUpdate() {
  // Without a target the last expected pose stands, and the holders go on easing towards it.
  if (engine::Transform* target = m_target.Get()) {
    m_center = m_positionHolderRigidbody ? m_positionHolderRigidbody->Position() : target->Position();
    m_expectedRotation = target->Rotation() * Quaternion::Euler(m_localAngularOffset);
    // Stepping back from the centre along the view direction keeps the centre straight ahead at
    // distance m_offset.
    m_expectedPosition = m_center - (m_expectedRotation * Vector3::Forward()) * m_offset;
  }
  engine::Transform* position = m_positionHolder.Get();
  engine::Transform* rotation = m_rotationHolder.Get();
  const float dt = engine::Time::DeltaTime();
  // A frame longer than one second would push the fraction past 1: 2 seconds with a smoothing of
  // 0.5 gives 1.5, cut to 1 so that the position cannot overshoot.
  const float tPosition = Mathf::Clamp01(FrameSmoothing(dt, m_positionSmoothing));
  const float tRotation = FrameSmoothing(dt, m_rotationSmoothing);
  switch (m_orbitingMode) {
    case OrbitingMode::Fixed:
      if (position) position->SetPosition(m_expectedPosition);
      if (rotation) rotation->SetRotation(m_expectedRotation);
      break;
    case OrbitingMode::Smoothed:
      if (position) position->SetPosition(Vector3::Lerp(position->Position(), m_expectedPosition, tPosition));
      if (rotation) rotation->SetRotation(Quaternion::Lerp(rotation->Rotation(), m_expectedRotation, tRotation));
      break;
    case OrbitingMode::DoublyLerped: {
      Quaternion turned = m_expectedRotation;
      if (rotation) {
        turned = Quaternion::Lerp(rotation->Rotation(), m_expectedRotation, tRotation);
        rotation->SetRotation(turned);
      }
      if (position) {
        // Uses the rotation as eased this frame, not the final one, so the position heads for a
        // point on the sphere that matches where the camera now looks. Without a rotation holder
        // this is the expected position.
        const Vector3 onSphere = m_center - (turned * Vector3::Forward()) * m_offset;
        position->SetPosition(Vector3::Lerp(position->Position(), onSphere, tPosition));
      }
      break;
    }
  }
}

}  // namespace garage
