#include "quests/events/EventBus.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "engine/core/Debug.h"

namespace quests {
namespace {
std::string Readable(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}
}  // namespace

void EventBus::LogListenerFailure(const std::type_info& eventType) {
  try {
    throw;
  } catch (const std::exception& e) {
    engine::Debug::LogError(engine::Str("EventBus: a listener of ", Readable(eventType), " threw: ", e.what()));
  } catch (...) {
    engine::Debug::LogError(engine::Str("EventBus: a listener of ", Readable(eventType), " threw"));
  }
}

}  // namespace quests
