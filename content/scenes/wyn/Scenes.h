#pragma once
// Scenes: the framework's old enumeration of scenes; a member's name is the scene name
// it stands for. Stored by number.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "framework/utils/EnumMembers.h"

namespace content::wyn {

enum class Scenes : std::int32_t { None = 0, Menu = 1, Track1 = 2, Track2 = 3, Track3 = 4, Track4 = 5 };

}  // namespace content::wyn

template <>
struct framework::EnumMembers<content::wyn::Scenes> {
  using S = content::wyn::Scenes;
  static constexpr std::array<std::pair<S, std::string_view>, 6> list{{
      {S::None, "None"},
      {S::Menu, "Menu"},
      {S::Track1, "Track1"},
      {S::Track2, "Track2"},
      {S::Track3, "Track3"},
      {S::Track4, "Track4"},
  }};
};
