#include "quests/events/QuestsContext.h"

#include <memory>

#include "engine/core/Engine.h"

namespace quests {

EventBus& QuestsContext::EventBus() {
  static std::unique_ptr<quests::EventBus> bus;
  if (!bus) {
    bus = std::make_unique<quests::EventBus>();
    if (engine::Engine::IsInitialized()) engine::Engine::AddShutdownHook([] { bus.reset(); });
  }
  return *bus;
}

}  // namespace quests
