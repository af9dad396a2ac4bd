#pragma once
// ScriptedInput: input played by code, for tests and headless runs. What is set here
// reaches the game at the next input latch, merged with the devices (see
// IInputSource), and reads exactly like a player's input:
//
//   ScriptedInput::PressKey(KeyCode::Escape);  // down next frame, up the frame after
//   ScriptedInput::SetAxis("inputGas", 1);     // held until set again
//   t.Step();
//
// Everything is dropped at engine start-up; Clear drops it at once.

#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class ScriptedInput {
 public:
  // A named axis' input (smoothed like the axis); 0 lets go of it.
  static void SetAxis(std::string_view name, float value);

  // Named buttons: held until released, or pressed for one frame.
  static void HoldButton(std::string_view name);
  static void ReleaseButton(std::string_view name);
  static void PressButton(std::string_view name);

  static void HoldKey(KeyCode key);
  static void ReleaseKey(KeyCode key);
  static void PressKey(KeyCode key);

  static void SetMousePosition(Vector2 position);
  static void HoldMouseButton(int button);
  static void ReleaseMouseButton(int button);

  // A finger's state from the next frame on. Began and Moved turn into Stationary
  // after one frame; after Ended or Canceled the finger is gone. The movement is
  // measured from the position of the finger's last frame.
  static void Touch(int fingerId, Vector2 position, TouchPhase phase);

  // The tilt sensor's reading (see Input::Acceleration) from the next frame on.
  static void SetTilt(Vector3 acceleration);

  static void Clear();
};

}  // namespace engine
