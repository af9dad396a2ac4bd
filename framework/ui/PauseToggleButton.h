#pragma once
// PauseToggleButton: its button pauses a running game and resumes a paused one.

#include "framework/application/PauseManager.h"
#include "framework/ui/ButtonClickHandler.h"

namespace framework {

class PauseToggleButton : public ButtonClickHandler {
 protected:
  void OnButtonClick() override { PauseManager::TogglePause(); }
};

}  // namespace framework
