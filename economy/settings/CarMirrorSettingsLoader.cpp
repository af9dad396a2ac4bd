/*
 * Chooses between the rendered and the simple mirror from the stored setting and the loader's own
 * state. UpdateSettings combines the two and switches both material and mirror component, while
 * SetState changes the material alone. Enabling only subscribes; it applies nothing by itself.
 */
#include "economy/settings/CarMirrorSettingsLoader.h"

#include "economy/settings/SettingsProvider.h"

namespace economy {

void CarMirrorSettingsLoader::SetMaterial(bool good) {
  if (engine::Renderer* renderer = m_renderer.Get()) renderer->SetSharedMaterial(good ? m_goodMaterial : m_simpleMaterial);
}

void CarMirrorSettingsLoader::UpdateSettings(int setting) {
  // Both conditions must hold: setting 1 with the state off still gives the simple mirror.
  bool rendered = setting != 0 && m_state;
  SetMaterial(rendered);
  if (engine::Behaviour* mirror = m_mirrorObject.Get()) mirror->SetEnabled(rendered);
}

void CarMirrorSettingsLoader::UpdateSettings() {
  UpdateSettings(SettingsProvider::GetSetting(SettingEnum::PlayerCarMirrorMode, 0));
}

void CarMirrorSettingsLoader::SetState(bool state) {
  m_state = state;
  SetMaterial(state);
}

void CarMirrorSettingsLoader::OnEnable() {
  SettingsProvider::settingChanged() += SettingsProvider::Listener(this, &CarMirrorSettingsLoader::OnSettingChanged);
}

void CarMirrorSettingsLoader::OnDisable() {
  SettingsProvider::settingChanged() -= SettingsProvider::Listener(this, &CarMirrorSettingsLoader::OnSettingChanged);
}

void CarMirrorSettingsLoader::OnSettingChanged(SettingEnum key, int) {
  // Reads the value back from the store, which works because SetSetting writes it before raising
  // the event.
  if (key == SettingEnum::PlayerCarMirrorMode) UpdateSettings();
}

}  // namespace economy
