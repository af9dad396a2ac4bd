/*
 * Loads one setting into a toggle on waking and writes it back when the player flips it.
 * m_localValue holds the last value loaded or stored, so a notification that repeats it writes
 * nothing.
 */
#include "economy/settings/ToggleSettingView.h"

#include "economy/settings/SettingsProvider.h"

namespace economy {

void ToggleSettingView::Awake() {
  // Any stored number above 0 counts as on: 2 shows on, 0 and -1 show off.
  m_localValue = SettingsProvider::GetSetting(m_key, m_defaultValue ? 1 : 0) > 0;
  if (engine::Toggle* toggle = m_toggle.Get()) toggle->SetIsOnWithoutNotify(m_localValue);
}

void ToggleSettingView::OnEnable() {
  if (engine::Toggle* toggle = m_toggle.Get()) {
    toggle->onValueChanged += engine::Action<bool>::Bind(this, &ToggleSettingView::OnToggleChanged);
  }
}

void ToggleSettingView::OnDisable() {
  if (engine::Toggle* toggle = m_toggle.Get()) {
    toggle->onValueChanged -= engine::Action<bool>::Bind(this, &ToggleSettingView::OnToggleChanged);
  }
}

void ToggleSettingView::OnToggleChanged(bool value) {
  if (value == m_localValue) return;
  m_localValue = value;
  SettingsProvider::SetSetting(m_key, value ? 1 : 0);
}

}  // namespace economy
