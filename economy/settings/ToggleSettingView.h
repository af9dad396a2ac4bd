#pragma once
// ToggleSettingView: a toggle that edits one graphics setting as 1 (on) or 0 (off).
// It shows the stored value when it wakes and does not follow changes made elsewhere.

#include "economy/settings/SettingEnum.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace economy {

class ToggleSettingView : public engine::Behaviour {
 public:
  engine::Ref<engine::Toggle> m_toggle;
  SettingEnum m_key = SettingEnum::PlayerCarMirrorMode;
  bool m_defaultValue = false;
  bool m_localValue = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnToggleChanged(bool value);
};

}  // namespace economy
