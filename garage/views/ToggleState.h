#pragma once
// The show and hide states of a screen view (kept in memory only).

#include <string_view>

namespace garage {

enum class ToggleState : int { Hidden = 0, Hiding = 1, Shown = 2, Showing = 3 };

constexpr std::string_view ToString(ToggleState state) {
  switch (state) {
    case ToggleState::Hidden:
      return "Hidden";
    case ToggleState::Hiding:
      return "Hiding";
    case ToggleState::Shown:
      return "Shown";
    case ToggleState::Showing:
      return "Showing";
  }
  return "Unknown";
}

}  // namespace garage
