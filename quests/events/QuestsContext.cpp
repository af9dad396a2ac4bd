/*
 * Returns the run's one shared bus by reference; do not hold it past an engine shutdown.
 */
#include "quests/events/QuestsContext.h"

#include "engine/core/RunState.h"

namespace quests {

EventBus& QuestsContext::EventBus() { return engine::RunState<quests::EventBus>(); }

}  // namespace quests
