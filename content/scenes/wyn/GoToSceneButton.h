#pragma once
// GoToSceneButton: a click switches scene through the framework loader: to safeTarget
// when set, else to the scene named by target; with resetGameMode the analytics
// game mode goes back to 0 first.

#include <string>

#include "content/scenes/wyn/Scenes.h"
#include "framework/ui/PointerClickBase.h"

namespace content::wyn {

class GoToSceneButton : public framework::PointerClickBase {
 public:
  std::string safeTarget;
  bool resetGameMode = false;
  Scenes target = Scenes::None;

 protected:
  void Click(engine::PointerEventData& data) override;
};

}  // namespace content::wyn
