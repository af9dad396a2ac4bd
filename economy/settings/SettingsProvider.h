#pragma once
// SettingsProvider: the graphics settings as integers in the preference store, keyed
// by the names of SettingEnum, with a change event.

#include "economy/settings/SettingEnum.h"
#include "engine/core/Event.h"

namespace economy {

class SettingsProvider {
 public:
  SettingsProvider() = delete;

  // Raised by SetSetting only, with the key and its new value. Subscribers are kept
  // for the engine's run.
  static engine::Event<SettingEnum, int>& settingChanged();

  // The stored value, or the default when there is none.
  static int GetSetting(SettingEnum key, int defaultValue = 0);
  // Nothing happens when the key holds the value already; otherwise the value is
  // written, settingChanged raised and the preference store saved at once.
  static void SetSetting(SettingEnum key, int value);

  // A member of a component as a settingChanged subscriber (equal on every call, so it
  // unsubscribes what it subscribed).
  template <typename T>
  static engine::Action<SettingEnum, int> Listener(T* self, void (T::*method)(SettingEnum, int)) {
    return engine::Action<SettingEnum, int>::Bind(self, method);
  }
};

}  // namespace economy
