#pragma once
// NetworkConstant: the keys of the room and player properties every peer shares.

namespace multiplayer {

struct NetworkConstant {
  static constexpr const char* PLAYER_READY = "pr";           // player: ready in a private room
  static constexpr const char* PLAYERS_FRIENDLY_FIRE = "pFF";  // room: player cars collide
  static constexpr const char* NO_CRASH_GAME = "nCg";          // room: no-crash game
  static constexpr const char* PLAYER_LOADED_LEVEL = "pll";
  static constexpr const char* PLAYER_ICON = "pi";
  static constexpr const char* PLAYER_CAR = "c";
  static constexpr const char* PLAYER_CAR_COLOR = "cc";
  static constexpr const char* PLAYER_CAR_PAINT = "cp";
  static constexpr const char* PLAYER_WHEEL_COLOR = "cw";
  static constexpr const char* PLAYER_CAR_TUNING = "ct";
  static constexpr const char* SELECTED_LEVEL = "lvl";
  // room: the scene the master loaded, which the others follow
  static constexpr const char* CURRENT_SCENE = "curScn";
};

// The room events of a race.
enum class RoomEventCode : int {
  SpawnPlayer = 1,
  SpawnBot = 2,
  PlacePlayers = 3,
};

}  // namespace multiplayer
