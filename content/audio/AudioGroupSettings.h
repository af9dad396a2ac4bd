#pragma once
// Settings of one audio group, as the project settings list them by group index.

#include "framework/data/JsonRecord.h"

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

JSON_RECORD(AudioGroupSettings, isMusicLike, isSoloGroup, volume_multiplier)

}  // namespace content
