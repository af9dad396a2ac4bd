#pragma once
// TutorialPopupView: the popup that invites the player to the daily tasks screen;
// Show and Hide go to its screen view.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace garage {
class ScreenView;
}

namespace quests {

class TutorialPopupView : public engine::Behaviour {
 public:
  engine::Ref<garage::ScreenView> _canvasScreenView;

  void Show();
  void Hide();
};

}  // namespace quests
