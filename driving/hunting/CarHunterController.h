#pragma once
// CarHunterController: the car hunt of a single-player ride. When the ride starts it
// puts the current target's car into the traffic; each ram counts a key and shows the
// count, and the ram that completes the keys takes the car out of the traffic, shows
// the car's name and brings in the next target that still lacks keys. A ride in a
// room, or with every target complete, has no hunt: the controller removes itself.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace driving {

class CarHunterManager;
class CarHunterSO;
class CarHunterTarget;
class GameCompletePanel;
class GameInformPanel;
class Traffic;

class CarHunterController : public engine::Behaviour {
 public:
  engine::Ref<Traffic> _traffic;
  engine::Ref<GameInformPanel> _informPanel;
  engine::Ref<GameCompletePanel> _gameCompletePanel;
  engine::Ref<CarHunterTarget> _carHunterTarget;
  std::shared_ptr<CarHunterSO> _carHunterSO;
  engine::Ref<CarHunterManager> _carHunterManager;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitHunting();
  void OnHitTarget(CarHunterTarget* target);
  void OnAllKeysCollected(CarHunterTarget* target);
  void Unsubscribe();
};

}  // namespace driving
