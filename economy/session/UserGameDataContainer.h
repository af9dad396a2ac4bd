#pragma once
// UserGameDataContainer: the choices that pass from the menu to a ride. The session
// keeps one for the whole run, so a ride reads what the menu wrote and the next menu
// visit finds the previous choices. Nothing of it is stored.

#include <memory>

#include "driving/cars/CarTuningSaveData.h"
#include "multiplayer/NetworkGameMode.h"

namespace driving {
class CarConfig;
class MapConfig;
}  // namespace driving

namespace economy {

class UserGameDataContainer {
 public:
  // The chosen car (car selection) and map (map selection, room start and join).
  const std::shared_ptr<driving::CarConfig>& CarConfig() const { return m_carConfig; }
  void SetCarConfig(std::shared_ptr<driving::CarConfig> config) { m_carConfig = std::move(config); }
  const std::shared_ptr<driving::MapConfig>& MapConfig() const { return m_mapConfig; }
  void SetMapConfig(std::shared_ptr<driving::MapConfig> config) { m_mapConfig = std::move(config); }

  // The tuned stats of the chosen car (the garage writes them on each upgrade; the ride reads them).
  const driving::RuntimeCarStats& CarStats() const { return m_carStats; }
  void SetCarStats(const driving::RuntimeCarStats& stats) { m_carStats = stats; }

  // The traffic-density slider's value.
  int TrafficAmount() const { return m_trafficAmount; }
  void SetTrafficAmount(int amount) { m_trafficAmount = amount; }
  // 0 one-way, 1 two-way.
  int TrafficMode() const { return m_trafficMode; }
  void SetTrafficMode(int mode) { m_trafficMode = mode; }

  // Seconds a quick game waited in the lobby; -1 for a private room.
  float LastRandomNetworkGameStartDelay() const { return m_lastRandomNetworkGameStartDelay; }
  void SetLastRandomNetworkGameStartDelay(float seconds) { m_lastRandomNetworkGameStartDelay = seconds; }
  int PlayersInRoomOnStart() const { return m_playersInRoomOnStart; }
  void SetPlayersInRoomOnStart(int players) { m_playersInRoomOnStart = players; }
  // How the multiplayer game came together: a quick game or a private room.
  multiplayer::NetworkGameMode NetworkGameMode() const { return m_networkGameMode; }
  void SetNetworkGameMode(multiplayer::NetworkGameMode mode) { m_networkGameMode = mode; }

  // Set each time the main menu shows its default view; the return reward is offered
  // only before that.
  bool AppStartupCheckComplete() const { return m_appStartupCheckComplete; }
  void SetAppStartupCheckComplete(bool complete) { m_appStartupCheckComplete = complete; }

 private:
  std::shared_ptr<driving::CarConfig> m_carConfig;
  std::shared_ptr<driving::MapConfig> m_mapConfig;
  driving::RuntimeCarStats m_carStats;
  int m_trafficAmount = 0;
  int m_trafficMode = 0;
  float m_lastRandomNetworkGameStartDelay = 0.0f;
  int m_playersInRoomOnStart = 0;
  multiplayer::NetworkGameMode m_networkGameMode = multiplayer::NetworkGameMode::QuickGame;
  bool m_appStartupCheckComplete = false;
};

}  // namespace economy
