/*
 * Defines the difficulty levels and lists them with their names for framework::EnumMembers.
 */
#pragma once
// How hard a daily task is.

#include <array>
#include <string_view>
#include <utility>

#include "framework/utils/EnumMembers.h"

namespace quests {

enum class Difficulty : int { Easy = 0, Medium = 1, Hard = 2 };

}  // namespace quests

template <>
struct framework::EnumMembers<quests::Difficulty> {
  // The size is written out, so a new level needs both a row here and a larger count.
  static constexpr std::array<std::pair<quests::Difficulty, std::string_view>, 3> list{{
      {quests::Difficulty::Easy, "Easy"},
      {quests::Difficulty::Medium, "Medium"},
      {quests::Difficulty::Hard, "Hard"},
  }};
};
