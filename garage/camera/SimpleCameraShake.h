#pragma once
// SimpleCameraShake: a stand-alone idle sway of a camera (the menu camera's sway
// without its orbit): while enabled it swings the camera's local rotation from point to
// point within m_maxShakeAngle; when disabled it turns back to the rotation it woke
// with.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace garage {

class SimpleCameraShake : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> m_cameraTransform;
  float m_animationTime = 0.35f;
  engine::Vector3 m_maxShakeAngle{1.0f, 1.0f, 0.0f};
  engine::Vector2 m_shakeTimings{1.0f, 1.5f};

  const engine::Vector2& CurrentPoint() const { return m_currentPointOnCircle; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void NextSway();

  engine::Quaternion m_defaultRotation;
  engine::Vector2 m_currentPointOnCircle;
  engine::Tween m_rotateTween;
};

}  // namespace garage
