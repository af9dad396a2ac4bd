#pragma once
// The game's currencies. A member's name is also the preference key of its balance.

#include <string>

namespace economy {

enum class CurrencyType : int { Coins = 1 };

// The member's name ("Coins"), or its number for a value outside the enumeration.
std::string ToString(CurrencyType type);

}  // namespace economy
