#include "multiplayer/lobby/LobbyWaits.h"

#include "engine/core/Time.h"
#include "multiplayer/NetworkManager.h"
#include "platform/network/RoomNetwork.h"

namespace multiplayer {

engine::Routine LobbyWaits::Until(std::function<bool()> done, float seconds) {
  float waited = 0.0f;
  while (!done() && waited < seconds) {
    co_await engine::WaitForEndOfFrame{};
    waited += engine::Time::DeltaTime();
  }
}

engine::Routine LobbyWaits::Disconnect(engine::Ref<NetworkManager> network) {
  if (!network) co_return;
  network->DisconnectFromServer();
  // Until the goodbye is through: a connection is refused while the last one closes.
  engine::Routine closed =
      Until([] { return platform::RoomNetwork::Client().State() == platform::rooms::ClientState::Disconnected; },
            kDisconnectSeconds);
  co_await std::move(closed);
}

}  // namespace multiplayer
