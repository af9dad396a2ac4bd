#pragma once
// CameraController: the menu camera's own tweens: its field of view, its local position
// and its local rotation (the shortest way), one of each at a time. Instance is the
// controller that woke last.

#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
}

namespace garage {

class CameraController : public engine::Behaviour {
 public:
  static CameraController* Instance();

  // The camera on the controller's own object, when not set.
  engine::Ref<engine::Camera> _camera;

  engine::Camera* Camera() const { return _camera.Get(); }

  // Each stops the running tween of its kind first. A move or a rotation without an
  // ease uses the tweening library's default; the completion runs when it finishes.
  CameraController& SetFieldOfView(float target, float duration);
  CameraController& MoveLocal(const engine::Vector3& position, float duration, std::function<void()> onComplete = {});
  // Also stops a running move.
  CameraController& RotateLocal(const engine::Vector3& eulerAngles, float duration,
                                std::optional<engine::Ease> ease = std::nullopt,
                                std::function<void()> onComplete = {});

  // Stops and forgets the move and the rotation.
  void KillAllTweens();
  // Forget a finished tween without stopping anything.
  void NullMoveTween() { m_moveTween.Reset(); }
  void NullRotateTween() { m_rotateTween.Reset(); }
  // Jumps the move and the rotation to their ends.
  void SetCompleteMoveAndRot();

  const engine::Tween& FieldOfViewTween() const { return _tweenFOV; }
  const engine::Tween& MoveTween() const { return m_moveTween; }
  const engine::Tween& RotateTween() const { return m_rotateTween; }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Tween _tweenFOV;
  engine::Tween m_moveTween;
  engine::Tween m_rotateTween;
};

}  // namespace garage
