/*
 * Chains random sways for as long as the component is enabled: each completion starts the next one
 * from the last point. Disabling stops the chain and turns the camera back to its rotation from
 * Awake.
 */
#include "garage/camera/SimpleCameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "garage/camera/CameraSway.h"

namespace garage {

void SimpleCameraShake::Awake() {
  if (engine::Transform* camera = m_cameraTransform.Get()) m_defaultRotation = camera->LocalRotation();
}

void SimpleCameraShake::OnEnable() { NextSway(); }

void SimpleCameraShake::NextSway() {
  engine::Transform* camera = m_cameraTransform.Get();
  if (!camera) return;
  m_currentPointOnCircle = CameraSway::NextPoint(m_currentPointOnCircle, m_maxShakeAngle);
  m_rotateTween.Kill();
  m_rotateTween = CameraSway::Start(camera, m_currentPointOnCircle, m_shakeTimings);
  // The callback checks through a Ref that the component still exists and is enabled before it
  // swings again.
  engine::Ref<SimpleCameraShake> self(this);
  m_rotateTween.OnComplete([self] {
    if (self && self->IsActiveAndEnabled()) self->NextSway();
  });
}

void SimpleCameraShake::OnDisable() {
  // Stopped before the return tween starts, so that the two do not turn the camera at the same
  // time.
  m_rotateTween.Kill();
  m_rotateTween.Reset();
  if (engine::Transform* camera = m_cameraTransform.Get()) {
    engine::Tweens::Rotate(camera, m_defaultRotation.EulerAngles(), m_animationTime);
  }
}

}  // namespace garage
