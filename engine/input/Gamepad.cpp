/*
 * Turns the names used in settings into axis and button values by searching a table whose position
 * is the enum value. Matching is exact, case included, and an unknown name gives nullopt.
 */
#include "engine/input/Gamepad.h"

namespace engine {
namespace {

// Must stay in the order of GamepadAxis: index 4 is LeftTrigger in both.
constexpr std::string_view kAxisNames[kGamepadAxisCount] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger",
                                                            "RightTrigger"};
constexpr std::string_view kButtonNames[kGamepadButtonCount] = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};

}  // namespace

std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name) {
  for (int i = 0; i < kGamepadAxisCount; ++i) {
    if (kAxisNames[i] == name) return static_cast<GamepadAxis>(i);
  }
  return std::nullopt;
}

std::optional<GamepadButton> ParseGamepadButton(std::string_view name) {
  for (int i = 0; i < kGamepadButtonCount; ++i) {
    if (kButtonNames[i] == name) return static_cast<GamepadButton>(i);
  }
  return std::nullopt;
}

}  // namespace engine
