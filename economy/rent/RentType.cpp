/*
 * Gives a rent kind's name as text; a value outside the enum gives its number, so 9 becomes "9".
 */
#include "economy/rent/RentType.h"

namespace economy {

std::string ToString(RentType type) {
  switch (type) {
    case RentType::None: return "None";
    case RentType::Cars: return "Cars";
    case RentType::Maps: return "Maps";
    case RentType::Skins: return "Skins";
    case RentType::Multiplayer: return "Multiplayer";
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace economy
