#pragma once
// SteeringControlsLayout: the ride HUD's driving controls, laid out for the HUD's
// 1280 x 720 reference and hit by the HUD canvas's raycaster:
//   in "MainPanel": the camera drag area "InputCamera" (the upper part of the
//   screen), the pedals "Gas" and "Brake", "headlightButton" (horn and flash) and
//   "handbrakeButton" (InputTouch each), the view button "cameraButton" and the
//   steering-type button "steeringButton", and the four steering panels:
//     "gyroSteeringPanel" (tilt: nothing to touch),
//     "touchSteeringPanel" with the buttons "Left" and "Right",
//     "sliderSteeringPanel" with the slider "SteeringSlider" (-1..1),
//     "wheelSteeringPanel" with the wheel "SteeringWheel";
//   "SteeringTypePanel" (hidden): a title, one button per steering type (each a
//   SteeringTypeToggleItem with its frame), in type order, and the confirm button
//   "steeringConfirmButton".
// The panels start as the buttons' steering type has them; the car shows the
// stored type's panel when a ride starts. The view, steering and confirm buttons
// act through the scene's UIManager.

namespace engine {
class RectTransform;
}

namespace driving {

class UIManager;

class SteeringControlsLayout {
 public:
  SteeringControlsLayout() = delete;

  // Builds the controls into the HUD root and its "MainPanel".
  static void Build(engine::RectTransform* hud, engine::RectTransform* mainPanel, UIManager* manager);
};

}  // namespace driving
