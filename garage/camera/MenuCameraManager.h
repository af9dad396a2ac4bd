#pragma once
// MenuCameraManager: the garage camera. While the orbit rig is off the camera sways a
// little round its default pose; in the views that allow it the player's drag switches
// to orbital mode, where the rig turns the camera round its target (the car on the
// stage, or the interior camera anchor the menu sets): the current view hides, the
// field of view eases to m_targetOrbital, and leaving it brings both back and eases
// the camera home to its default pose.
//
// Orbiting is the pair (allowed, on): the rig runs only when both hold. A view change
// switches it off; a view in m_allowedOrbitalModeViews allows it once it has shown.
// The camera's field of view is authored as a horizontal angle and kept horizontal on
// every aspect ratio.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "garage/camera/OrbitalObjectHandler.h"

namespace garage {

class CameraController;
class ScreenView;
class ScreenViewManager;

class MenuCameraManager : public engine::Behaviour {
 public:
  engine::Ref<CameraController> m_cameraController;
  engine::Ref<OrbitalObjectHandler> m_orbitalObject;
  engine::Ref<ScreenViewManager> m_screenViewManager;
  float m_animationTime = 0.35f;
  engine::Vector3 m_maxShakeAngle{1.0f, 1.0f, 0.0f};
  engine::Vector2 m_shakeTimings{1.0f, 1.5f};
  std::vector<engine::Ref<ScreenView>> m_allowedOrbitalModeViews;
  engine::Event<> m_enterOrbital;
  engine::Event<> m_exitOrbital;
  float m_targetOrbital = 60.0f;

  OrbitalObjectHandler* OrbitalObject() const { return m_orbitalObject.Get(); }
  bool IsOrbitalMovementAllowed() const { return m_allowedOrbitalMode; }
  bool IsOrbitalMovementEnabled() const { return m_inOrbitalMode; }
  // The vertical field of view that shows the authored horizontal one on this screen.
  float DefaultFieldOfView() const { return _defaultOrtoSize; }
  const engine::Vector2& CurrentSwayPoint() const { return m_currentPointOnCircle; }

  // The vertical angle that shows `horizontalDegrees` across a screen of that size.
  static float VerticalFieldOfView(float horizontalDegrees, int width, int height);

  void AllowOrbitalMovement();
  void DisallowOrbitalMovement();
  void EnableOrbitalMovement();
  void DisableOrbitalMovement();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Transform* CameraTransform() const;
  bool RigEnabled() const;
  void SetRigEnabled(bool enabled);
  void OnViewChanged(ScreenView* from, ScreenView* to);
  void StopWaitingForView();
  void OnWaitedViewShown();
  void EnterOrbitalMode();
  void ExitOrbitalMode();
  void StopTweens();
  void StartSway();
  void ReturnToDefaultPose();

  bool m_allowedOrbitalMode = false;
  bool m_inOrbitalMode = false;
  engine::Vector3 m_defaultPosition;
  engine::Quaternion m_defaultRotation;
  float _defaultOrtoSize = 60.0f;
  engine::Vector2 m_currentPointOnCircle;
  engine::Tween m_moveTween;
  engine::Tween m_rotateTween;
  engine::Ref<ScreenView> m_waitedView;
};

}  // namespace garage
