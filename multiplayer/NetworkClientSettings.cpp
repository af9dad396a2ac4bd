/*
 * Reads the version from the settings asset; if that throws, logs it and returns the struct's own
 * default, "1.0".
 */
#include "multiplayer/NetworkClientSettings.h"

#include <exception>

#include "engine/core/Debug.h"

namespace multiplayer {

std::string NetworkClientSettings::GameVersion() {
  try {
    return Instance().version;
  } catch (const std::exception& e) {
    engine::Debug::LogError(engine::Str("NetworkClientSettings: ", e.what(), " The default version stands in."));
    return NetworkClientSettings{}.version;
  }
}

}  // namespace multiplayer
