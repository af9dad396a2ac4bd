#pragma once
// SwitchBackToScene: while enabled, the back key (Escape) switches to its scene
// through the framework loader: sceneName when set, else target_scene. The key
// listener reports no key while a transition runs.

#include <string>

#include "content/scenes/wyn/Scenes.h"
#include "engine/core/Behaviour.h"
#include "engine/input/KeyCode.h"

namespace content::wyn {

class SwitchBackToScene : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void ProcessKey(engine::KeyCode key);
  void Action();

  std::string sceneName;
  Scenes target_scene = Scenes::None;
};

}  // namespace content::wyn
