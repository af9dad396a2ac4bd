#pragma once
// NetworkClientSettings: the one data asset of the room service's client settings
// (assets/Network/). `version` is the game version given to the service, which
// brings together only players of the same version; the two rates are kept as data
// (the state-stream rate is the service's own setting).

#include <string>

#include "framework/core/SingletonAsset.h"
#include "framework/data/JsonRecord.h"

namespace multiplayer {

struct NetworkClientSettings : framework::SingletonAsset<NetworkClientSettings> {
  static constexpr const char* kResourcesFolder = "Network";

  std::string version = "1.0";
  int serializationRate = 10;
  int sendRate = 20;

  // The game version to connect with; the default when the asset is missing (logged).
  static std::string GameVersion();
};
JSON_RECORD(NetworkClientSettings, version, serializationRate, sendRate)

}  // namespace multiplayer
