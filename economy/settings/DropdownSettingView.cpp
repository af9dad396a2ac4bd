/*
 * Keeps a dropdown and one stored setting in step in both directions. Awake reads the setting into
 * m_localValue and Start shows it; afterwards each side compares against m_localValue, so a change
 * does not bounce between them.
 */
#include "economy/settings/DropdownSettingView.h"

#include "economy/settings/SettingsProvider.h"

namespace economy {

void DropdownSettingView::Awake() { m_localValue = SettingsProvider::GetSetting(m_key, m_defaultValue); }

void DropdownSettingView::Start() {
  engine::Dropdown* dropdown = m_toggle.Get();
  if (!dropdown) return;
  dropdown->ClearOptions();
  dropdown->AddOptions(m_valueNames);
  // Set after the options are added, because the value is an index into them, and without
  // notifying, because showing a value is not an edit.
  dropdown->SetValueWithoutNotify(m_localValue);
}

void DropdownSettingView::OnEnable() {
  if (engine::Dropdown* dropdown = m_toggle.Get()) {
    dropdown->onValueChanged += engine::Action<int>::Bind(this, &DropdownSettingView::OnDropdownChanged);
  }
  SettingsProvider::settingChanged() += SettingsProvider::Listener(this, &DropdownSettingView::OnSettingChanged);
}

void DropdownSettingView::OnDisable() {
  if (engine::Dropdown* dropdown = m_toggle.Get()) {
    dropdown->onValueChanged -= engine::Action<int>::Bind(this, &DropdownSettingView::OnDropdownChanged);
  }
  SettingsProvider::settingChanged() -= SettingsProvider::Listener(this, &DropdownSettingView::OnSettingChanged);
}

void DropdownSettingView::OnDropdownChanged(int value) {
  if (value == m_localValue) return;
  // Updated before SetSetting, whose event comes back to OnSettingChanged; that then sees an equal
  // value and returns.
  m_localValue = value;
  SettingsProvider::SetSetting(m_key, value);
}

void DropdownSettingView::OnSettingChanged(SettingEnum key, int value) {
  if (key != m_key || value == m_localValue) return;
  m_localValue = value;
  if (engine::Dropdown* dropdown = m_toggle.Get()) dropdown->SetValueWithoutNotify(value);
}

}  // namespace economy
