#pragma once
// SettingEnum: the graphics settings. A member's name is its preference key
// ("PlayerCarShadowMode"); its number is what the code compares.
//   ShaderQuality                 0 low, 1 medium, 2 high (the global shader keywords)
//   ShadowQuality                 the engine's shadow-map size, passed on unchanged
//   PlayerCarRealtimeReflections  above 0: the player car's reflection probe is on
//   PlayerCarShadowMode           0 none, 1 the car's simple shadow, 2 real-time shadows
//   PlayerCarMirrorMode           0 the simple mirror material, else the rendered mirror

#include <array>
#include <string_view>
#include <utility>

#include "framework/utils/EnumMembers.h"

namespace economy {

enum class SettingEnum : int {
  ShaderQuality = 16,
  ShadowQuality = 32,
  PlayerCarRealtimeReflections = 256,
  PlayerCarShadowMode = 257,
  PlayerCarMirrorMode = 258,
};

}  // namespace economy

template <>
struct framework::EnumMembers<economy::SettingEnum> {
  static constexpr std::array<std::pair<economy::SettingEnum, std::string_view>, 5> list{{
      {economy::SettingEnum::ShaderQuality, "ShaderQuality"},
      {economy::SettingEnum::ShadowQuality, "ShadowQuality"},
      {economy::SettingEnum::PlayerCarRealtimeReflections, "PlayerCarRealtimeReflections"},
      {economy::SettingEnum::PlayerCarShadowMode, "PlayerCarShadowMode"},
      {economy::SettingEnum::PlayerCarMirrorMode, "PlayerCarMirrorMode"},
  }};
};
