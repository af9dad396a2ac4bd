/*
 * Declares the rent kinds and the table of their names.
 */
#pragma once
// What a rent panel rents.

#include <array>
#include <string_view>
#include <utility>

#include "framework/utils/EnumMembers.h"

namespace economy {

// The remote options store these numbers, so renumbering changes which kinds a stored text
// switches off.
enum class RentType : int { None = 0, Cars = 1, Maps = 2, Skins = 3, Multiplayer = 4 };

}  // namespace economy

template <>
struct framework::EnumMembers<economy::RentType> {
  // A new kind needs an entry here and a larger array size.
  static constexpr std::array<std::pair<economy::RentType, std::string_view>, 5> list{{
      {economy::RentType::None, "None"},
      {economy::RentType::Cars, "Cars"},
      {economy::RentType::Maps, "Maps"},
      {economy::RentType::Skins, "Skins"},
      {economy::RentType::Multiplayer, "Multiplayer"},
  }};
};
