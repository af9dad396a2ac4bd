#pragma once
// CarGraphicsSettingsLoader: on the player car, switches its simple shadow object
// (PlayerCarShadowMode 1, the default) and its real-time reflection probe's object
// (PlayerCarRealtimeReflections above 0; off whenever the car is enabled) by the
// settings. Missing objects are skipped.

#include "economy/settings/SettingEnum.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace economy {

class CarGraphicsSettingsLoader : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> m_realtimeProbe;
  engine::Ref<engine::GameObject> m_shadow;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSettingChanged(SettingEnum key, int value);
};

}  // namespace economy
