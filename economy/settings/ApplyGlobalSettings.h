#pragma once
// ApplyGlobalSettings: puts the graphics settings into the engine while enabled:
// shader quality as one of the global keywords QUALITY_LOW/MEDIUM/HIGH, shadow quality
// as the shadow-map size, and (on a change) the car shadow mode 2 as the engine's
// real-time shadows. The two car settings no component interprets here (reflections,
// mirror) are clamped into 0..2 when they change.

#include "economy/settings/SettingEnum.h"
#include "engine/core/Behaviour.h"

namespace economy {

class ApplyGlobalSettings : public engine::Behaviour {
 public:
  static constexpr const char* c_SHADER_LOW_QUALITY = "QUALITY_LOW";
  static constexpr const char* c_SHADER_MEDIUM_QUALITY = "QUALITY_MEDIUM";
  static constexpr const char* c_SHADER_HIGH_QUALITY = "QUALITY_HIGH";

  // The keyword rule: 0, 1 and 2 switch to their keyword (when it is not on already);
  // other values change nothing.
  static void ApplyShaderQuality(int value);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSettingChanged(SettingEnum key, int value);
};

}  // namespace economy
