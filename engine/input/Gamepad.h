#pragma once
// Game controller controls, laid out like the common console pad. Sticks answer
// -1..1 with up and right positive; triggers 0..1.

#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class GamepadAxis : int { LeftX = 0, LeftY = 1, RightX = 2, RightY = 3, LeftTrigger = 4, RightTrigger = 5 };
inline constexpr int kGamepadAxisCount = 6;

enum class GamepadButton : int {
  A = 0, B = 1, X = 2, Y = 3,
  Back = 4, Guide = 5, Start = 6,
  LeftStick = 7, RightStick = 8,
  LeftShoulder = 9, RightShoulder = 10,
  DpadUp = 11, DpadDown = 12, DpadLeft = 13, DpadRight = 14,
};
inline constexpr int kGamepadButtonCount = 15;

// What the connected controllers hold together: the strongest push of each axis and
// every button held on any of them.
struct GamepadState {
  std::array<float, kGamepadAxisCount> axes{};
  std::array<bool, kGamepadButtonCount> buttons{};
};

// Names as the settings write them ("LeftX", "RightTrigger"; "A", "Start", "DpadUp").
std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name);
std::optional<GamepadButton> ParseGamepadButton(std::string_view name);

}  // namespace engine
