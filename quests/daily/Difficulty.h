#pragma once
// How hard a daily task is.

#include <string>

namespace quests {

enum class Difficulty : int { Easy = 0, Medium = 1, Hard = 2 };

// The member's name, or its number for a value outside the enumeration.
std::string ToString(Difficulty difficulty);

}  // namespace quests
