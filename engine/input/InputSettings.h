#pragma once
// InputSettings: the named axes and buttons the game reads, as the data asset
// "InputSettings" (assets/InputSettings.json) lays them out:
//
//   {"axes": [
//      {"name": "Horizontal", "kind": "keys", "positive": "RightArrow", "negative": "LeftArrow",
//       "altPositive": "D", "altNegative": "A", "sensitivity": 3, "gravity": 3, "snap": true},
//      {"name": "Horizontal", "kind": "gamepad", "axis": "LeftX", "dead": 0.19}],
//    "buttons": [{"name": "Camera", "keys": ["C"], "gamepad": ["Y"]}]}
//
// Several axes may share a name; the one pushed furthest this frame wins. A "keys"
// axis moves towards its target (-1, 0 or 1) at `sensitivity` units per second of
// real time (the time scale does not slow it) and falls back to 0 at `gravity`;
// with `snap` a reversal starts from 0. A "gamepad" axis follows its stick or
// trigger at once, with readings inside `dead` taken as 0 (and the rest rescaled
// to reach 1), times `sensitivity`. `invert` flips either.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class InputAxisKind : int { Keys = 0, Gamepad = 1 };

struct InputAxis {
  std::string name;
  InputAxisKind kind = InputAxisKind::Keys;
  KeyCode positive = KeyCode::None;
  KeyCode negative = KeyCode::None;
  KeyCode altPositive = KeyCode::None;
  KeyCode altNegative = KeyCode::None;
  std::optional<GamepadAxis> axis;
  float sensitivity = 3.0f;
  float gravity = 3.0f;
  float dead = 0.0f;
  bool snap = false;
  bool invert = false;
};

struct InputButton {
  std::string name;
  std::vector<KeyCode> keys;
  std::vector<GamepadButton> gamepad;
};

struct InputSettings {
  std::vector<InputAxis> axes;
  std::vector<InputButton> buttons;
};

// Unknown kinds, keys and controls are errors (the asset does not load).
void from_json(const nlohmann::json& j, InputSettings& settings);

}  // namespace engine
