#pragma once
// CarMirrorSettingsLoader: on a mirror of the car, shows the rendered mirror
// (m_goodMaterial, the mirror component enabled) while PlayerCarMirrorMode is not 0
// and the loader's state is on, else the simple material with the mirror component
// disabled. It follows changes of the mirror setting while enabled.

#include <memory>

#include "economy/settings/SettingEnum.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace economy {

class CarMirrorSettingsLoader : public engine::Behaviour {
 public:
  engine::Ref<engine::Renderer> m_renderer;
  std::shared_ptr<engine::Material> m_simpleMaterial;
  std::shared_ptr<engine::Material> m_goodMaterial;
  engine::Ref<engine::Behaviour> m_mirrorObject;
  bool m_state = true;

  void UpdateSettings(int setting);
  // With the stored PlayerCarMirrorMode (0 when none).
  void UpdateSettings();
  // The material follows the state; the mirror component is left as it is.
  void SetState(bool state);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSettingChanged(SettingEnum key, int value);
  void SetMaterial(bool good);
};

}  // namespace economy
