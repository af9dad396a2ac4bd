#pragma once
// Settings of one audio group, as the project settings list them by group index.

#include <nlohmann/json.hpp>

namespace content {

struct AudioGroupSettings {
  // Group indexes.
  static constexpr int FX = 0;
  static constexpr int VOICE = 1;
  static constexpr int MUSIC = 2;

  bool isMusicLike = false;
  bool isSoloGroup = false;
  float volume_multiplier = 1.0f;

  friend bool operator==(const AudioGroupSettings&, const AudioGroupSettings&) = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AudioGroupSettings, isMusicLike, isSoloGroup, volume_multiplier)

}  // namespace content
