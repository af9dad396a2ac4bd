#pragma once
// PlayerInQueueCounter: the players online, as text ("-" while not connected),
// refreshed at once when enabled and then every timeForUpdate seconds of real time.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace multiplayer {

class NetworkManager;

class PlayerInQueueCounter : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> playersInQueueText;
  float timeForUpdate = 5.0f;
  float _lastUpdateTime = 0.0f;
  engine::Ref<NetworkManager> _networkManager;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace multiplayer
