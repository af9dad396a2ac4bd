/*
 * Applies the remote rent options to the listed panels, from text to options to each panel's state
 * or day bounds.
 */
#include "economy/remoteconfig/RemoteRentOptionsLoader.h"

namespace economy {

void RemoteRentOptionsLoader::Load() {
  std::string text = ReadText();
  RemoteRentOptions options = RemoteRentOptions::Default();
  // An empty text goes on with the defaults; a failed read stops before any panel changes.
  if (!text.empty() && !RemoteJson::TryRead(text, options, m_remoteConfigKey)) return;
  m_loadedOptions = options;
  for (const auto& slot : m_handlers) {
    RentHandler* handler = slot.Get();
    if (!handler) continue;
    if (!options.available || options.IsTypeDisabled(handler->type())) {
      handler->SetEnabled(false);
    } else if (options.dayBounds != engine::Vector2Int{0, 0}) {
      handler->SetDayBounds(options.dayBounds);
    }
  }
}

}  // namespace economy
