#pragma once
// The game's currencies. A member's name is also the preference key of its balance.

#include <array>
#include <string_view>
#include <utility>

#include "framework/utils/EnumMembers.h"

namespace economy {

enum class CurrencyType : int { Coins = 1 };

}  // namespace economy

template <>
struct framework::EnumMembers<economy::CurrencyType> {
  static constexpr std::array<std::pair<economy::CurrencyType, std::string_view>, 1> list{{{economy::CurrencyType::Coins, "Coins"}}};
};
