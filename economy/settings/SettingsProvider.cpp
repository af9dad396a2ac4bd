/*
 * Reads and writes settings as integers under their member names, and announces changes through
 * one event shared by all listeners.
 */
#include "economy/settings/SettingsProvider.h"

#include "economy/common/EnumText.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/RunState.h"

namespace economy {

engine::Event<SettingEnum, int>& SettingsProvider::settingChanged() { return engine::RunState<engine::Event<SettingEnum, int>>(); }

int SettingsProvider::GetSetting(SettingEnum key, int defaultValue) {
  return engine::PlayerPrefs::GetInt(EnumText(key), defaultValue);
}

void SettingsProvider::SetSetting(SettingEnum key, int value) {
  const std::string name = EnumText(key);
  // value ^ 1 always differs from value (2 gives 3), so falling back to the default cannot pass
  // for a match.
  if (engine::PlayerPrefs::HasKey(name) && engine::PlayerPrefs::GetInt(name, value ^ 1) == value) return;  // a default that differs
  engine::PlayerPrefs::SetInt(name, value);
  // Raised after the write, so listeners can read the new value back.
  settingChanged().Invoke(key, value);
  engine::PlayerPrefs::Save();
}

}  // namespace economy
