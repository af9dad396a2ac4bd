#pragma once
// Keys of the keyboard (and the phone's back key, which arrives as Escape). The
// numbers are fixed: printable keys use their ASCII code, the others the numbers
// from 256 on.

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1 = 49, Alpha2 = 50, Alpha3 = 51, Alpha4 = 52,
  Alpha5 = 53, Alpha6 = 54, Alpha7 = 55, Alpha8 = 56, Alpha9 = 57,
  A = 97, B = 98, C = 99, D = 100, E = 101, F = 102, G = 103, H = 104, I = 105,
  J = 106, K = 107, L = 108, M = 109, N = 110, O = 111, P = 112, Q = 113, R = 114,
  S = 115, T = 116, U = 117, V = 118, W = 119, X = 120, Y = 121, Z = 122,
  Delete = 127,
  Keypad0 = 256, Keypad1 = 257, Keypad2 = 258, Keypad3 = 259, Keypad4 = 260,
  Keypad5 = 261, Keypad6 = 262, Keypad7 = 263, Keypad8 = 264, Keypad9 = 265,
  KeypadEnter = 271,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  F1 = 282, F2 = 283, F3 = 284, F4 = 285, F5 = 286, F6 = 287,
  F7 = 288, F8 = 289, F9 = 290, F10 = 291, F11 = 292, F12 = 293,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
  RightMeta = 309,
  LeftMeta = 310,
  // The Command key of Apple keyboards is the Meta key.
  RightCommand = RightMeta,
  LeftCommand = LeftMeta,
};

// One past the largest key number, for tables indexed by key.
inline constexpr int kKeyCodeLimit = 311;

// The key of a name as the settings write it ("UpArrow", "W", "Alpha1", "Keypad4").
std::optional<KeyCode> ParseKeyCode(std::string_view name);

// True for the members above; stored key numbers are checked with it (JsonReader).
bool IsDefined(KeyCode key);

}  // namespace engine
