#pragma once
// QuestsContext: where the game finds the quest event bus. The bus is made on first
// use and lives for the run (an engine shutdown drops it, so each test starts clean).

#include "quests/events/EventBus.h"

namespace quests {

class QuestsContext {
 public:
  static quests::EventBus& EventBus();
};

}  // namespace quests
