/*
 * Logs the exception being handled under the event type's short name; call it inside a catch
 * block, where std::current_exception is set.
 */
#include "quests/events/EventBus.h"

#include <exception>

#include "framework/logging/TypeName.h"
#include "framework/utils/Utils.h"

namespace quests {

void EventBus::LogListenerFailure(const std::type_info& eventType) {
  framework::Utils::LogException(std::current_exception(), "EventBus " + framework::ShortTypeName(eventType));
}

}  // namespace quests
