#pragma once
// Input: what the player does, latched once a frame.
//
// The window module pumps the system's events early in the input phase and hands
// each to HandleEvent; the input hook that follows (order -500) latches them into
// this frame's state, merges the input sources (scripted input, an autopilot) and
// works out the named axes and buttons of the "InputSettings" data asset. So
// everything below holds still during the frame, and a key or button reads "down"
// and "up" in exactly one frame each. A press and release between two frames still
// counts as held for one frame.
//
// Pointer and touch positions are in pixels with y from the bottom of the screen.
// The phone's back key arrives as KeyCode::Escape.

#include <string_view>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/input/Gamepad.h"
#include "engine/input/IInputSource.h"
#include "engine/input/InputSettings.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

union SDL_Event;

namespace engine {

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // Named axes and buttons of the settings. An unknown name logs an error (once)
  // and answers 0 or false.
  static float GetAxis(std::string_view name);
  // The axis' target without smoothing: -1, 0 or 1 for keys, the stick's reading.
  static float GetAxisRaw(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  // The primary pointer; z is always 0. Buttons: 0 left, 1 right, 2 middle.
  static Vector3 MousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  static int TouchCount();
  // An index out of range logs an error and answers a zeroed touch.
  static Touch GetTouch(int index);
  // This frame's touches, in the order the fingers came down; valid until the next latch.
  static const std::vector<Touch>& Touches();

  // The tilt sensor: gravity (plus shaking) in g along the screen's current axes,
  // x right, y up, z out of the screen. A phone lying face up reads (0, 0, -1);
  // held upright (0, -1, 0); rolled to the right, x turns positive. Zero without a
  // sensor.
  static Vector3 Acceleration();

  // Connected game controllers and what they hold together (see GamepadState).
  static int GamepadCount();
  static float GetGamepadAxis(GamepadAxis axis);
  static bool GetGamepadButton(GamepadButton button);

  // Sources are fed every frame until removed; the caller keeps them alive.
  static void AddSource(IInputSource* source);
  static void RemoveSource(IInputSource* source);

  // Replaces the axes and buttons (first use loads the data asset "InputSettings").
  static void SetSettings(InputSettings settings);

  // One system event (keyboard, mouse, touch, sensor, game controller, focus).
  static void HandleEvent(const SDL_Event& event);
};

namespace detail {
// The accelerometer's reading (m/s^2, the device's own axes, portrait) as the
// screen sees it in the given orientation (see Input::Acceleration).
Vector3 TiltFromAccelerometer(const float (&metresPerSecond2)[3], ScreenOrientation orientation);
}  // namespace detail

}  // namespace engine
