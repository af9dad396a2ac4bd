#pragma once
// InputFeed: one frame of input as the devices and the input sources hold it, before
// the named axes and buttons are worked out (see IInputSource).

#include <bitset>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class InputFeed {
 public:
  void SetAxis(std::string_view name, float value);
  void HoldButton(std::string_view name);
  void HoldKey(KeyCode key);
  // 0 left, 1 right, 2 middle.
  void HoldMouseButton(int button);
  void SetMousePosition(Vector2 position);
  void AddTouch(const Touch& touch);
  // In g along the screen's axes (x right, y up, z out of the screen); see Input::Acceleration.
  void SetAcceleration(Vector3 acceleration);

  // What the input reads back.
  bool Key(KeyCode key) const;
  bool MouseButton(int button) const;
  bool Button(const std::string& name) const { return buttons_.contains(name); }
  // 0 when no source set the axis.
  float Axis(const std::string& name) const;
  Vector2 MousePosition() const { return mousePosition_; }
  const std::vector<Touch>& Touches() const { return touches_; }
  Vector3 Acceleration() const { return acceleration_; }
  GamepadState& Gamepad() { return gamepad_; }
  const GamepadState& Gamepad() const { return gamepad_; }

 private:
  std::bitset<kKeyCodeLimit> keys_;
  std::bitset<3> mouseButtons_;
  Vector2 mousePosition_;
  std::vector<Touch> touches_;
  Vector3 acceleration_;
  GamepadState gamepad_;
  std::unordered_map<std::string, float> axes_;
  std::unordered_set<std::string> buttons_;
};

}  // namespace engine
