/*
 * Drives the garage camera in two exclusive ways: the orbit rig, or an idle sway around the pose
 * found in Awake. The rig runs when orbiting is both requested (m_inOrbitalMode) and permitted by
 * the current view (m_allowedOrbitalMode). Entering orbit stops this class's tweens so that they
 * don't compete with the rig; leaving it tweens the camera back to the default pose, and the end
 * of that rotation starts the sway again. Field-of-view changes go through the camera controller,
 * which owns that tween.
 */
#include "garage/camera/MenuCameraManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "garage/camera/CameraController.h"
#include "garage/camera/CameraSway.h"
#include "garage/views/ScreenView.h"
#include "garage/views/ScreenViewManager.h"

namespace garage {

using engine::Vector3;

namespace {

constexpr float kFieldOfViewTime = 1.0f;

// Euler angles of a rotation, each in [0, 360).
Vector3 PositiveAngles(const engine::Quaternion& rotation) {
  Vector3 e = rotation.EulerAngles();
  auto wrap = [](float a) {
    // fmod keeps the sign of its input, so negative results need a full turn added: -10 becomes
    // 350, while 370 becomes 10.
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
  };
  return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

}  // namespace

// Converts a horizontal angle to the vertical one for the screen's shape: 90 degrees at 1920 x
// 1080 gives 2 x atan(1 x 0.5625), about 58.7. A size of zero or less returns the input unchanged
// and avoids the division.
float MenuCameraManager::VerticalFieldOfView(float horizontalDegrees, int width, int height) {
  if (width <= 0 || height <= 0) return horizontalDegrees;
  const float half = horizontalDegrees * 0.5f * engine::Mathf::Deg2Rad();
  return 2.0f * std::atan(std::tan(half) * static_cast<float>(height) / static_cast<float>(width)) *
         engine::Mathf::Rad2Deg();
}

engine::Transform* MenuCameraManager::CameraTransform() const {
  const CameraController* controller = m_cameraController.Get();
  return controller ? controller->transform() : nullptr;
}

bool MenuCameraManager::RigEnabled() const {
  const OrbitalObjectHandler* rig = m_orbitalObject.Get();
  return rig && rig->Enabled();
}

void MenuCameraManager::SetRigEnabled(bool enabled) {
  if (OrbitalObjectHandler* rig = m_orbitalObject.Get()) rig->SetEnabled(enabled);
}

void MenuCameraManager::Awake() {
  if (engine::Transform* camera = CameraTransform()) {
    m_defaultPosition = camera->LocalPosition();
    m_defaultRotation = camera->LocalRotation();
  }
  if (CameraController* controller = m_cameraController.Get()) {
    engine::Camera* camera = controller->Camera() ? controller->Camera() : controller->GetComponent<engine::Camera>();
    if (camera) {
      // The camera's initial field of view is read as horizontal and replaced by the vertical one.
      // Despite its name, the field holds degrees, and ExitOrbitalMode returns to it.
      _defaultOrtoSize = VerticalFieldOfView(camera->FieldOfView(), engine::Screen::Width(), engine::Screen::Height());
      camera->SetFieldOfView(_defaultOrtoSize);
    }
  }
}

void MenuCameraManager::OnEnable() {
  ScreenViewManager::ViewChanged() += engine::Action<ScreenView*, ScreenView*>::Bind(this, &MenuCameraManager::OnViewChanged);
  const bool orbit = m_inOrbitalMode && m_allowedOrbitalMode;
  SetRigEnabled(orbit);
  if (orbit) EnterOrbitalMode();
  // Only the pose tweens stop here; the field-of-view tween that EnterOrbitalMode may have just
  // started belongs to the controller and runs on.
  StopTweens();
  if (!RigEnabled()) StartSway();
}

// Both orbit flags survive, so OnEnable can resume the orbit. The return to the default pose still
// plays, but its completion starts no sway while the component is disabled.
void MenuCameraManager::OnDisable() {
  ScreenViewManager::ViewChanged() -= engine::Action<ScreenView*, ScreenView*>::Bind(this, &MenuCameraManager::OnViewChanged);
  StopWaitingForView();
  if (RigEnabled()) {
    SetRigEnabled(false);
    ExitOrbitalMode();
  }
  ReturnToDefaultPose();
}

void MenuCameraManager::OnDestroy() {
  StopWaitingForView();
  StopTweens();
}

void MenuCameraManager::OnViewChanged(ScreenView* from, ScreenView* to) {
  // A view change withdraws the orbit request, so permission granted below does not start the rig
  // by itself; EnableOrbitalMovement has to be called again.
  DisableOrbitalMovement();
  StopWaitingForView();
  (void)from;
  if (!to) {
    DisableOrbitalMovement();
    return;
  }
  for (const auto& allowed : m_allowedOrbitalModeViews) {
    if (allowed.Get() != to) continue;
    // A view still on its way in grants permission only once its shown event fires. One view at
    // most is waited for, as the earlier wait was dropped above.
    if (to->state() == ToggleState::Shown) {
      AllowOrbitalMovement();
    } else {
      m_waitedView = to;
      to->shown += engine::Action<>::Bind(this, &MenuCameraManager::OnWaitedViewShown);
    }
    return;
  }
  DisallowOrbitalMovement();
}

void MenuCameraManager::StopWaitingForView() {
  // Unsubscribes before the reference is cleared, since the reference is the only way back to that
  // view.
  if (ScreenView* view = m_waitedView.Get()) view->shown -= engine::Action<>::Bind(this, &MenuCameraManager::OnWaitedViewShown);
  m_waitedView = nullptr;
}

void MenuCameraManager::OnWaitedViewShown() {
  StopWaitingForView();
  AllowOrbitalMovement();
}

// Records the permission, and starts the rig only if orbiting was already requested.
// EnableOrbitalMovement is the mirror image, so the two calls may come in either order.
void MenuCameraManager::AllowOrbitalMovement() {
  if (m_allowedOrbitalMode) return;
  m_allowedOrbitalMode = true;
  if (!m_inOrbitalMode) return;
  SetRigEnabled(true);
  EnterOrbitalMode();
  StopTweens();
}

// The request is kept, so a later AllowOrbitalMovement takes up the orbit again.
void MenuCameraManager::DisallowOrbitalMovement() {
  if (!m_allowedOrbitalMode) return;
  m_allowedOrbitalMode = false;
  if (!m_inOrbitalMode) return;
  SetRigEnabled(false);
  ExitOrbitalMode();
  ReturnToDefaultPose();
}

void MenuCameraManager::EnableOrbitalMovement() {
  if (m_inOrbitalMode) return;
  m_inOrbitalMode = true;
  if (!m_allowedOrbitalMode) return;
  SetRigEnabled(true);
  EnterOrbitalMode();
  StopTweens();
}

void MenuCameraManager::DisableOrbitalMovement() {
  if (!m_inOrbitalMode) return;
  m_inOrbitalMode = false;
  // The rig is off when orbiting was requested but not permitted; the exit steps are then skipped,
  // so no view is shown and no exit event is raised for an orbit that never began.
  if (RigEnabled()) {
    SetRigEnabled(false);
    ExitOrbitalMode();
  }
  ReturnToDefaultPose();
}

// Hides the current view while the player orbits; ExitOrbitalMode shows whichever view is current
// by then.
void MenuCameraManager::EnterOrbitalMode() {
  if (ScreenViewManager* views = m_screenViewManager.Get()) {
    if (ScreenView* current = views->currentView()) current->Hide();
  }
  m_enterOrbital.Invoke();
  if (CameraController* controller = m_cameraController.Get()) controller->SetFieldOfView(m_targetOrbital, kFieldOfViewTime);
}

void MenuCameraManager::ExitOrbitalMode() {
  if (ScreenViewManager* views = m_screenViewManager.Get()) {
    if (ScreenView* current = views->currentView()) current->Show();
  }
  m_exitOrbital.Invoke();
  if (CameraController* controller = m_cameraController.Get()) controller->SetFieldOfView(_defaultOrtoSize, kFieldOfViewTime);
}

void MenuCameraManager::StopTweens() {
  m_moveTween.Kill();
  m_rotateTween.Kill();
  m_moveTween.Reset();
  m_rotateTween.Reset();
}

// Plays one sway and chains the next from its completion. The chain ends when the rig is on or the
// component is inactive.
void MenuCameraManager::StartSway() {
  engine::Transform* camera = CameraTransform();
  if (!camera) return;
  m_currentPointOnCircle = CameraSway::NextPoint(m_currentPointOnCircle, m_maxShakeAngle);
  m_rotateTween.Kill();
  m_rotateTween = CameraSway::Start(camera, m_currentPointOnCircle, m_shakeTimings);
  // The callback holds a Ref instead of a bare this, so it can tell when the manager is gone.
  engine::Ref<MenuCameraManager> self(this);
  m_rotateTween.OnComplete([self] {
    if (!self) return;
    self->m_rotateTween.Reset();
    if (!self->RigEnabled() && self->IsActiveAndEnabled()) self->StartSway();
  });
}

// Moves and turns at once over m_animationTime. The sway waits for the rotation's completion
// because both turn the same transform.
void MenuCameraManager::ReturnToDefaultPose() {
  StopTweens();
  engine::Transform* camera = CameraTransform();
  if (!camera) return;
  engine::Ref<MenuCameraManager> self(this);
  m_moveTween = engine::Tweens::Move(camera, m_defaultPosition, m_animationTime);
  m_moveTween.OnComplete([self] {
    if (self) self->m_moveTween.Reset();
  });
  m_rotateTween = engine::Tweens::Rotate(camera, PositiveAngles(m_defaultRotation), m_animationTime);
  m_rotateTween.OnComplete([self] {
    if (!self) return;
    self->m_rotateTween.Reset();
    if (!self->RigEnabled() && self->IsActiveAndEnabled()) self->StartSway();
  });
}

}  // namespace garage
