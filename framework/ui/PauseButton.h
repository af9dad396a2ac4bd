#pragma once
// PauseButton: its button pauses (pause set) or resumes the game.

#include "framework/application/PauseManager.h"
#include "framework/ui/ButtonClickHandler.h"

namespace framework {

class PauseButton : public ButtonClickHandler {
 public:
  bool pause = false;

 protected:
  void OnButtonClick() override { PauseManager::SetPause(pause); }
};

}  // namespace framework
