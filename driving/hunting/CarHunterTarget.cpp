/*
 * Turns a ram into one counted key, the hit sound, a stopped bot and the events, in that order.
 * Listeners of OnHitTarget therefore read a count that includes this ram.
 */
#include "driving/hunting/CarHunterTarget.h"

#include "content/audio/AudioControllerBase.h"
#include "driving/hunting/CarHunterManager.h"
#include "driving/hunting/CarHunterSE.h"
#include "driving/hunting/CarHunterSO.h"
#include "driving/traffic/Bot.h"
#include "engine/core/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace driving {

void CarHunterTarget::Awake() {
  if (!_bot) _bot = GetComponent<driving::Bot>();
}

bool CarHunterTarget::GetHitTarget() {
  // Several contacts of one ram arrive in the same step.
  const float step = engine::Time::FixedTime();
  // The stored time starts at -1, so a ram at time 0 still counts.
  if (step == lastHitStep_) return false;
  lastHitStep_ = step;
  if (!_carHunterSO) {
    engine::Debug::LogError(engine::Str("CarHunterTarget '", Name(), "' hunts no target"));
    return false;
  }
  CarHunterSE* progress = CarHunterManager::Progress();
  // Without a progress record the ram still stops the car and raises OnHitTarget, but
  // OnAllKeysCollected is not raised.
  if (progress) progress->AddKey(_carHunterSO->ID());
  if (_audioSource) content::AudioControllerBase::PlayOnSource(_audioSource.Get());
  if (_bot) _bot->StopBot();
  OnHitTarget.Invoke(this);
  if (progress && progress->IsAllKeysCollected(*_carHunterSO)) OnAllKeysCollected.Invoke(this);
  return true;
}

}  // namespace driving
