#pragma once
// CarHunterTarget: the car-hunting target car, a traffic car of its own look driven
// by its Bot. A ram by the player car counts one key in the player's progress, plays
// the hit sound and stops the car; OnHitTarget follows, and OnAllKeysCollected once
// the target's keys are complete. A ram counts once per physics step, however many
// contacts it makes.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace driving {

class Bot;
class CarHunterSO;

class CarHunterTarget : public engine::Behaviour {
 public:
  engine::Event<CarHunterTarget*> OnHitTarget;
  engine::Event<CarHunterTarget*> OnAllKeysCollected;
  engine::Ref<driving::Bot> _bot;
  std::shared_ptr<driving::CarHunterSO> _carHunterSO;
  engine::Ref<engine::AudioSource> _audioSource;

  // The player car rammed this car. False when the ram was counted already in this step.
  bool GetHitTarget();

  driving::Bot* Bot() const { return _bot.Get(); }
  const std::shared_ptr<driving::CarHunterSO>& CarHunterSO() const { return _carHunterSO; }
  void SetCarHunterSO(std::shared_ptr<driving::CarHunterSO> target) { _carHunterSO = std::move(target); }

  void Awake() override;

 private:
  float lastHitStep_ = -1.0f;
};

}  // namespace driving
