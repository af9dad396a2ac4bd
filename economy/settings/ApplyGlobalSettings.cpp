/*
 * Applies the stored shader and shadow quality on enabling, then follows setting changes until
 * disabled. Shader quality always passes through ApplyShaderQuality, which keeps one of three
 * global keywords on; the shadow settings go straight to QualitySettings.
 */
#include "economy/settings/ApplyGlobalSettings.h"

#include "economy/settings/SettingsProvider.h"
#include "engine/device/QualitySettings.h"
#include "engine/render/Shader.h"

namespace economy {

namespace {

// Switches to one keyword of the three unless it is on already.
void Switch(const char* on, const char* off1, const char* off2) {
  // Returning here leaves the other two keywords untouched, so it relies on no more than one of
  // the three being on.
  if (engine::Shader::IsKeywordEnabled(on)) return;
  // The others go off first, so two quality keywords are not on together during the switch.
  engine::Shader::DisableKeyword(off1);
  engine::Shader::DisableKeyword(off2);
  engine::Shader::EnableKeyword(on);
}

}  // namespace

void ApplyGlobalSettings::ApplyShaderQuality(int value) {
  switch (value) {
    case 0:
      Switch(c_SHADER_LOW_QUALITY, c_SHADER_MEDIUM_QUALITY, c_SHADER_HIGH_QUALITY);
      break;
    case 1:
      Switch(c_SHADER_MEDIUM_QUALITY, c_SHADER_LOW_QUALITY, c_SHADER_HIGH_QUALITY);
      break;
    case 2:
      Switch(c_SHADER_HIGH_QUALITY, c_SHADER_LOW_QUALITY, c_SHADER_MEDIUM_QUALITY);
      break;
    default:
      break;
  }
}

void ApplyGlobalSettings::OnEnable() {
  SettingsProvider::settingChanged() += SettingsProvider::Listener(this, &ApplyGlobalSettings::OnSettingChanged);
  // With nothing stored, both qualities start at 0. The car shadow mode is not applied here, only
  // when it changes.
  ApplyShaderQuality(SettingsProvider::GetSetting(SettingEnum::ShaderQuality, 0));
  engine::QualitySettings::SetShadowResolution(
      static_cast<engine::ShadowResolution>(SettingsProvider::GetSetting(SettingEnum::ShadowQuality, 0)));
}

void ApplyGlobalSettings::OnDisable() {
  SettingsProvider::settingChanged() -= SettingsProvider::Listener(this, &ApplyGlobalSettings::OnSettingChanged);
}

void ApplyGlobalSettings::OnSettingChanged(SettingEnum key, int value) {
  switch (key) {
    case SettingEnum::PlayerCarShadowMode:
      // Modes 0 and 1 both turn the engine's shadows off; the simple shadow of mode 1 is an object
      // that CarGraphicsSettingsLoader switches.
      engine::QualitySettings::SetShadows(value == 2 ? engine::ShadowQuality::All : engine::ShadowQuality::Disable);
      break;
    case SettingEnum::ShadowQuality:
      engine::QualitySettings::SetShadowResolution(static_cast<engine::ShadowResolution>(value));
      break;
    case SettingEnum::ShaderQuality:
      ApplyShaderQuality(value);
      break;
    default:
      // SetSetting raises the event again, so this method is re-entered with the clamped value: 7
      // is stored as 2, and the nested call finds 2 in range and stops.
      if (value < 0) {
        SettingsProvider::SetSetting(key, 0);
      } else if (value > 2) {
        SettingsProvider::SetSetting(key, 2);
      }
      break;
  }
}

}  // namespace economy
