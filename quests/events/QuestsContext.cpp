#include "quests/events/QuestsContext.h"

#include "framework/core/RunState.h"

namespace quests {

EventBus& QuestsContext::EventBus() { return framework::RunState<quests::EventBus>(); }

}  // namespace quests
