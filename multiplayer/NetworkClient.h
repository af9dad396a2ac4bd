#pragma once
// NetworkClient: the local player's nickname and chosen car as a property table kept
// on this device; UpdateProperty replaces a key the table already holds (nothing is
// sent) and ignores others.

#include <map>
#include <string>

#include "engine/core/Behaviour.h"

namespace multiplayer {

class NetworkClient : public engine::Behaviour {
 public:
  std::string Nickname;
  std::string SelectedCar;
  std::map<std::string, std::string> properties;

  void UpdateProperty(const std::string& key, const std::string& value);
};

}  // namespace multiplayer
