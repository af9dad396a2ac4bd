#pragma once
// What a rent panel rents.

#include <string>

namespace economy {

enum class RentType : int { None = 0, Cars = 1, Maps = 2, Skins = 3, Multiplayer = 4 };

// The member's name, or its number for a value outside the enumeration.
std::string ToString(RentType type);

}  // namespace economy
