/*
 * Gives a currency as text: Coins by name, other values as their number.
 */
#include "economy/currency/CurrencyType.h"

namespace economy {

std::string ToString(CurrencyType type) {
  switch (type) {
    case CurrencyType::Coins: return "Coins";
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace economy
