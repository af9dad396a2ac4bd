/*
 * Looks the key up with find, because operator[] would insert an unknown key.
 */
#include "multiplayer/NetworkClient.h"

namespace multiplayer {

void NetworkClient::UpdateProperty(const std::string& key, const std::string& value) {
  auto it = properties.find(key);
  if (it != properties.end()) it->second = value;
}

}  // namespace multiplayer
