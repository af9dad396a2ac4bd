#pragma once
// NetworkServerStatus: the room service's status in the multiplayer view: players
// online, rooms in use, the region connected to and the round trip in milliseconds,
// or "-" in each while not connected. It refreshes at once when enabled and then
// every timeForUpdate seconds of real time. Each text is optional.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace multiplayer {

class NetworkManager;

class NetworkServerStatus : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> playersInQueueText;
  engine::Ref<engine::Text> roomCountText;
  engine::Ref<engine::Text> regionText;
  engine::Ref<engine::Text> pingText;
  float timeForUpdate = 5.0f;
  float _lastUpdateTime = 0.0f;
  engine::Ref<NetworkManager> _networkManager;

  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace multiplayer
