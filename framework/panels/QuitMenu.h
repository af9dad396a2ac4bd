#pragma once
// QuitMenu: Escape asks whether to quit the game, in a warning panel below the fade;
// accepting quits, cancelling or tapping beside it closes it, and Escape again closes
// it too. A closed panel counts as open until it is gone, 0.5 s later.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace framework {

class WarningPanel;

class QuitMenu : public engine::Behaviour {
 public:
  std::string localizationKey = "quit_dialogue";
  std::string defaultMessage = "Do you want to quit ?";
  engine::Ref<WarningPanel> panel;

  void ShowQuitDialogue();
  // Only Escape opens or closes it.
  void ShowQuitDialogue(engine::KeyCode key);
  void HideDialogue();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace framework
