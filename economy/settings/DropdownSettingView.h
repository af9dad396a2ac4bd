#pragma once
// DropdownSettingView: a dropdown that edits one graphics setting, one option per
// value (m_valueNames, index = value). It follows changes made elsewhere while enabled.

#include <string>
#include <vector>

#include "economy/settings/SettingEnum.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"

namespace economy {

class DropdownSettingView : public engine::Behaviour {
 public:
  engine::Ref<engine::Dropdown> m_toggle;
  std::vector<std::string> m_valueNames;
  SettingEnum m_key = SettingEnum::ShaderQuality;
  int m_defaultValue = 0;
  int m_localValue = 0;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDropdownChanged(int value);
  void OnSettingChanged(SettingEnum key, int value);
};

}  // namespace economy
