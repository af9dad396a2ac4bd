#pragma once
// InputCamera: the drag area that turns the ride's camera. A finger that comes down
// inside the area and moves turns the view: across the whole screen's width 360
// degrees of yaw, across its height 200 degrees of pitch, from the angles the view
// had when the finger came down (Car::mobileCamRotateHorizontal and
// Car::mobileCamRotateVertical). When the finger lifts, or a drag started outside
// the area, the view eases back to straight ahead.
//
// On a desktop without touches the keys turn it for testing, one step per press:
// Right Control (or Left Command) switches fixed rotation on and off; Keypad 6 /
// Right Arrow and Keypad 4 / Left Arrow turn the view right and left (with fixed
// rotation, the angle it settles at), Keypad 8 / Up Arrow and Keypad 5 / Down
// Arrow raise and lower it within -10..85 degrees.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
}

namespace driving {

class InputCamera : public engine::Behaviour {
 public:
  // Degrees the keys turn the view per press.
  static constexpr float kKeyYawStep = 15.0f;
  static constexpr float kKeyPitchStep = 15.0f;

  static constexpr engine::Vector3 kNoDrag{-1.0f, -1.0f, -1.0f};
  engine::Vector3 FirstPoint = kNoDrag;
  engine::Vector3 SecondPoint;
  float xAngle = 0.0f, yAngle = 0.0f;
  float xAngleTemp = 0.0f, yAngleTemp = 0.0f;
  // A drag is turning the camera.
  static bool rotating;
  bool m_fixedRotation = false;
  float _targetHorRot = 0.0f;
  float _rotVal = 0.0f;

  // No drag, the view straight ahead.
  void Reset();
  // (-180, 180] for any angle.
  static float NormalizedAngle(float degrees);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void OnActiveSceneChanged(engine::Scene from, engine::Scene to);
  bool DragInProgress() const { return FirstPoint != kNoDrag; }
  // Touch 0 is on the area, or drags on from it.
  void FollowTouch(const engine::Touch& touch, float dt);
  // The keys; true when they hold the view where it is (fixed rotation).
  bool FollowKeys(float dt);
  void Return(float horizontalRate, float dt);

  engine::Ref<engine::RectTransform> area_;
};

}  // namespace driving
