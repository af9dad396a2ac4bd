/*
 * Shows or hides the player car's simple shadow and reflection probe, first on enabling and then
 * on each matching setting change until disabled.
 */
#include "economy/settings/CarGraphicsSettingsLoader.h"

#include "economy/settings/SettingsProvider.h"

namespace economy {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.Get()) go->SetActive(active);
}
}  // namespace

void CarGraphicsSettingsLoader::OnEnable() {
  // The stored reflection setting is not read here, so the probe stays off until a change event
  // turns it on.
  SetActive(m_realtimeProbe, false);
  // Modes 0 and 2 both hide the simple shadow.
  SetActive(m_shadow, SettingsProvider::GetSetting(SettingEnum::PlayerCarShadowMode, 1) == 1);
  SettingsProvider::settingChanged() += SettingsProvider::Listener(this, &CarGraphicsSettingsLoader::OnSettingChanged);
}

void CarGraphicsSettingsLoader::OnDisable() {
  SettingsProvider::settingChanged() -= SettingsProvider::Listener(this, &CarGraphicsSettingsLoader::OnSettingChanged);
}

void CarGraphicsSettingsLoader::OnSettingChanged(SettingEnum key, int value) {
  if (key == SettingEnum::PlayerCarShadowMode) SetActive(m_shadow, value == 1);
  if (key == SettingEnum::PlayerCarRealtimeReflections) SetActive(m_realtimeProbe, value > 0);
}

}  // namespace economy
