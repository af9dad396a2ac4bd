#pragma once
// UIDebugController: a panel of buttons for the quest cheats (next day, default state,
// create all quests, complete quests). It hides itself when it starts; whoever shows
// it binds the buttons (Bind wires them to the cheats).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace devtools {

class DailyQuestModelTest;

class UIDebugController : public engine::Behaviour {
 public:
  engine::Ref<DailyQuestModelTest> _dailyQuestModelTest;
  engine::Ref<engine::Button> _nextDayButton;
  engine::Ref<engine::Button> _defaultStayButton;
  engine::Ref<engine::Button> _createAllQuestsButton;
  engine::Ref<engine::Button> _completeQuestsButton;

  void Start() override;
  // Wires the four buttons to the cheats of _dailyQuestModelTest.
  void Bind();
};

}  // namespace devtools
