/*
 * Gives a Difficulty its name; a value outside the enum gives its number, so 7 becomes "7".
 */
#include "quests/daily/Difficulty.h"

namespace quests {

std::string ToString(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy: return "Easy";
    case Difficulty::Medium: return "Medium";
    case Difficulty::Hard: return "Hard";
  }
  return std::to_string(static_cast<int>(difficulty));
}

}  // namespace quests
