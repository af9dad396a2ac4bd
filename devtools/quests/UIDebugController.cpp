/*
 * Connects the panel's buttons to the quest cheats through one small wiring helper that skips
 * unset buttons.
 */
#include "devtools/quests/UIDebugController.h"

#include "devtools/quests/DailyQuestModelTest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace devtools {

void UIDebugController::Start() { gameObject()->SetActive(false); }

// Set _dailyQuestModelTest and the buttons first, and call this once: each call adds another
// handler, so a second one would run a cheat twice per click.
void UIDebugController::Bind() {
  const auto wire = [this](const engine::Ref<engine::Button>& button, void (DailyQuestModelTest::*cheat)()) {
    if (!button) return;
    // Each handler keeps its own reference to the cheats and tests it at the click, so it does not
    // depend on this panel.
    button->onClick += [target = _dailyQuestModelTest, cheat] {
      if (target) (target.Get()->*cheat)();
    };
  };
  wire(_nextDayButton, &DailyQuestModelTest::SwitchToNextDay);
  wire(_defaultStayButton, &DailyQuestModelTest::ResetToDefaultState);
  wire(_createAllQuestsButton, &DailyQuestModelTest::CreateAllQuests);
  wire(_completeQuestsButton, &DailyQuestModelTest::CompleteAllQuests);
}

}  // namespace devtools
