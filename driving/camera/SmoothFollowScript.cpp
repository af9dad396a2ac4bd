/*
 * Eases its object towards a point given in the target's frame, then turns it to face the target
 * from the place just reached. The setters return the object itself, so a setup can be chained.
 * Without a target, Update leaves the object alone.
 */
#include "driving/camera/SmoothFollowScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace driving {

using engine::Quaternion;
using engine::Vector3;

SmoothFollowScript* SmoothFollowScript::SetDistance(float value) {
  distance = value;
  return this;
}

SmoothFollowScript* SmoothFollowScript::SetHeight(float value) {
  height = value;
  return this;
}

SmoothFollowScript* SmoothFollowScript::SetxValue(float value) {
  xValue = value;
  return this;
}

SmoothFollowScript* SmoothFollowScript::SetRotDelta(float x, float y, float z) {
  RotDelta = Vector3(x, y, z);
  return this;
}

SmoothFollowScript* SmoothFollowScript::SetPosDelta(float x, float y, float z) {
  PosDelta = Vector3(x, y, z);
  return this;
}

SmoothFollowScript* SmoothFollowScript::FreezeZRot() {
  _freezeZrot = true;
  return this;
}

SmoothFollowScript* SmoothFollowScript::SetClampYPos(float y) {
  _clampYDownPos = y;
  _clampYPos = true;
  return this;
}

void SmoothFollowScript::Awake() { SetCamera(engine::Camera::Main()); }

void SmoothFollowScript::Update() {
  engine::Transform* followed = target();
  if (!followed) return;
  const float dt = engine::Time::DeltaTime();
  engine::Transform* self = transform();

  Vector3 wanted = followed->TransformPoint(followBehind ? Vector3(xValue, height, -distance) : Vector3(0.0f, height, distance));
  if (_clampYPos && wanted.y < _clampYDownPos) wanted.y = _clampYDownPos;
  // At a frame time of 0.02 and a damping of 5 this covers 0.1 of the gap. The clamp keeps a frame
  // longer than 0.2 from overshooting.
  Vector3 position = Vector3::Lerp(self->Position(), wanted + PosDelta, engine::Mathf::Clamp01(dt * damping));
  // Tested after the offset and the easing, so neither can leave the object below the target.
  if (position.y < followed->Position().y) position.y = followed->Position().y;
  self->SetPosition(position);

  const Vector3 look = followed->Position() + RotDelta - self->Position();
  // An object standing on the look point has no direction to face, so it keeps its rotation.
  if (look.SqrMagnitude() < 1e-10f) return;
  Quaternion wantedRotation = Quaternion::LookRotation(look, followed->Up());
  if (!smoothRotation) {
    self->SetRotation(wantedRotation);
    return;
  }
  if (_freezeZrot) {
    // Rebuilding the rotation from pitch and yaw alone keeps a rolling target from tilting the
    // view.
    const Vector3 e = wantedRotation.EulerAngles();
    wantedRotation = Quaternion::Euler(e.x, e.y, 0.0f);
  }
  self->SetRotation(Quaternion::Slerp(self->Rotation(), wantedRotation, dt * rotationDamping));
}

}  // namespace driving
