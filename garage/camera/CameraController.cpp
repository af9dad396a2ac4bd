/*
 * Runs the camera's field-of-view, move and rotation tweens, keeping a handle to each so that a
 * new request can stop the old one. The setters return the controller and can be chained, but
 * their order matters, since a rotation also stops a move. The current controller is kept in the
 * run state.
 */
#include "garage/camera/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/RunState.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace garage {

namespace {

struct ControllerState {
  engine::Ref<CameraController> instance;
};

}  // namespace

CameraController* CameraController::Instance() { return engine::RunState<ControllerState>().instance.Get(); }

void CameraController::Awake() {
  engine::RunState<ControllerState>().instance = this;
  if (!_camera) _camera = GetComponent<engine::Camera>();
}

void CameraController::OnDestroy() {
  auto& state = engine::RunState<ControllerState>();
  // Cleared only by its holder: if another controller woke since, that one stays registered.
  if (state.instance.Get() == this) state.instance = nullptr;
}

CameraController& CameraController::SetFieldOfView(float target, float duration) {
  _tweenFOV.Kill();
  // Without a camera the old tween is still stopped and no new one starts.
  if (engine::Camera* camera = _camera.Get()) _tweenFOV = engine::Tweens::FieldOfView(camera, target, duration);
  return *this;
}

CameraController& CameraController::MoveLocal(const engine::Vector3& position, float duration,
                                              std::function<void()> onComplete) {
  m_moveTween.Kill();
  m_moveTween = engine::Tweens::Move(transform(), position, duration);
  // An empty std::function throws when called, so it is never attached.
  if (onComplete) m_moveTween.OnComplete(engine::Action<>(std::move(onComplete)));
  return *this;
}

CameraController& CameraController::RotateLocal(const engine::Vector3& eulerAngles, float duration,
                                                std::optional<engine::Ease> ease, std::function<void()> onComplete) {
  // To run both together, call RotateLocal first and MoveLocal second; the other way round the
  // move is killed here.
  m_moveTween.Kill();
  m_rotateTween.Kill();
  m_rotateTween = engine::Tweens::Rotate(transform(), eulerAngles, duration);
  if (ease) m_rotateTween.SetEase(*ease);
  if (onComplete) m_rotateTween.OnComplete(engine::Action<>(std::move(onComplete)));
  return *this;
}

// A running field-of-view tween is left alone.
void CameraController::KillAllTweens() {
  m_moveTween.Kill();
  m_rotateTween.Kill();
  m_moveTween.Reset();
  m_rotateTween.Reset();
}

void CameraController::SetCompleteMoveAndRot() {
  m_moveTween.Complete();
  m_rotateTween.Complete();
}

}  // namespace garage
