#pragma once
// LobbyWaits: the waits the lobbies share. They check once per frame, at its end,
// and count the time out in scaled frame time: 5 s for a disconnect, 15 s for a
// connect, a create or a join.
//
// Name a wait before awaiting it (engine::Routine w = LobbyWaits::Until(...);
// co_await std::move(w);): a temporary with captures inside a co_await is not
// destroyed reliably by every compiler we build with.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace multiplayer {

class NetworkManager;

class LobbyWaits {
 public:
  LobbyWaits() = delete;

  static constexpr float kDisconnectSeconds = 5.0f;
  static constexpr float kOperationSeconds = 15.0f;

  // Until done answers true, or seconds of scaled frame time have passed.
  static engine::Routine Until(std::function<bool()> done, float seconds);
  // Disconnects, then waits until the connection has closed, at most kDisconnectSeconds.
  static engine::Routine Disconnect(engine::Ref<NetworkManager> network);
};

}  // namespace multiplayer
