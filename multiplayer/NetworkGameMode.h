#pragma once
// How a multiplayer game came together; the number is sent with the end-of-race analytics.

#include <cstdint>

namespace multiplayer {

enum class NetworkGameMode : std::uint8_t {
  QuickGame = 0,
  PrivateGame = 1,
};

}  // namespace multiplayer
