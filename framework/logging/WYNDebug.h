/*
 * Defines the log channels and pairs each with the name that goes into its log tag.
 */
#pragma once
// The framework's log channels. The numbers index the channel switches; 5 is unused.

#include <array>
#include <string_view>
#include <utility>

#include "framework/utils/EnumMembers.h"

namespace framework {

enum class WYNDebug : int {
  Game = 0,
  ADS = 1,
  Audio = 2,
  Analytics = 3,
  AssetBundles = 4,
  SceneLoader = 6,
  Localization = 7,
};

template <>
struct EnumMembers<WYNDebug> {
  // The size counts the enumerators, not the number range: 7 rows cover 0 to 7 because 5 has none.
  // A new channel needs its own row and a larger size.
  static constexpr std::array<std::pair<WYNDebug, std::string_view>, 7> list{{
      {WYNDebug::Game, "Game"},
      {WYNDebug::ADS, "ADS"},
      {WYNDebug::Audio, "Audio"},
      {WYNDebug::Analytics, "Analytics"},
      {WYNDebug::AssetBundles, "AssetBundles"},
      {WYNDebug::SceneLoader, "SceneLoader"},
      {WYNDebug::Localization, "Localization"},
  }};
};

}  // namespace framework
