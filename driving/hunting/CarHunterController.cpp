/*
 * Runs the hunt one target at a time. Awake decides whether there is a hunt and finds the objects
 * it works with; InitHunting creates the current target's car, hands it to the traffic and
 * subscribes to its events; OnHitTarget answers each counted ram. Once the keys are complete,
 * OnHitTarget retires the car and calls InitHunting again for the next target. The target adds the
 * key before it raises the event, so the progress read here already includes the current ram.
 */
#include "driving/hunting/CarHunterController.h"

#include "driving/hunting/CarHunterManager.h"
#include "driving/hunting/CarHunterSE.h"
#include "driving/hunting/CarHunterSO.h"
#include "driving/hunting/CarHunterTarget.h"
#include "driving/hunting/GameCompletePanel.h"
#include "driving/hunting/GameInformPanel.h"
#include "driving/traffic/Bot.h"
#include "driving/traffic/Traffic.h"
#include "engine/core/Action.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/context/GameContext.h"
#include "multiplayer/NetworkManager.h"

namespace driving {

void CarHunterController::Awake() {
  // A ride without the hunt's manager simply has no hunt.
  if (framework::GameContext* context = framework::GameContext::Instance()) _carHunterManager = context->carHunterManager;
  multiplayer::NetworkManager* network =
      framework::GameContext::Instance() ? framework::GameContext::Instance()->networkManager.Get() : nullptr;
  if ((network && network->isMultiplayer) || !_carHunterManager || !_carHunterManager->IsHuntingAvailable()) {
    engine::Object::Destroy(this);
    return;
  }
  if (!_traffic) {
    if (engine::GameObject* owner = engine::GameObject::FindWithTag("Traffic", true)) _traffic = owner->GetComponent<Traffic>();
  }
  if (!_informPanel) _informPanel = GameInformPanel::Instance();
}

void CarHunterController::Start() { InitHunting(); }

void CarHunterController::OnDestroy() { Unsubscribe(); }

void CarHunterController::InitHunting() {
  if (!_carHunterManager) return;
  _carHunterSO = _carHunterManager->GetTarget();
  if (!_carHunterSO) return;
  CarHunterTarget* target = _carHunterSO->GetTargetInstance();
  if (!target) return;
  target->SetCarHunterSO(_carHunterSO);
  // Set only once the car exists, so Unsubscribe has nothing to do after any of the early returns
  // above.
  _carHunterTarget = target;
  if (_traffic) {
    _traffic->AddBot(target->Bot());
  } else {
    engine::Debug::LogError("CarHunterController: no traffic to drive the hunt target in");
  }
  target->OnHitTarget += engine::Action<CarHunterTarget*>::Bind(this, &CarHunterController::OnHitTarget);
  target->OnAllKeysCollected += engine::Action<CarHunterTarget*>::Bind(this, &CarHunterController::OnAllKeysCollected);
}

void CarHunterController::Unsubscribe() {
  if (!_carHunterTarget) return;
  _carHunterTarget->OnHitTarget -= engine::Action<CarHunterTarget*>::Bind(this, &CarHunterController::OnHitTarget);
  _carHunterTarget->OnAllKeysCollected -=
      engine::Action<CarHunterTarget*>::Bind(this, &CarHunterController::OnAllKeysCollected);
}

void CarHunterController::OnHitTarget(CarHunterTarget* target) {
  if (!target || !_carHunterSO) return;
  CarHunterSE* progress = CarHunterManager::Progress();
  Bot* bot = target->Bot();
  // A missing progress record counts as incomplete. With 3 keys needed, rams 1 and 2 take the
  // branch below and ram 3 goes past it.
  const bool complete = progress && progress->IsAllKeysCollected(*_carHunterSO);
  if (!complete) {
    if (_informPanel) _informPanel->Show(*_carHunterSO);
    // The stopped car waits in the pool, out of its lane, until the traffic starts it again.
    if (_traffic && bot) {
      _traffic->RemoveBot(bot);
      _traffic->AddBot(bot);
    }
    return;
  }
  // The bot leaves the traffic before its object is destroyed, so the traffic is not left holding
  // a destroyed car.
  if (_traffic && bot) _traffic->RemoveBot(bot);
  if (_gameCompletePanel) _gameCompletePanel->Show(_carHunterSO.get());
  // Has to come before the target reference is cleared, because Unsubscribe finds the events
  // through it.
  Unsubscribe();
  engine::Object::Destroy(target->gameObject());
  _carHunterTarget = nullptr;
  if (_carHunterManager && _carHunterManager->IsHuntingAvailable()) InitHunting();
}

void CarHunterController::OnAllKeysCollected(CarHunterTarget*) {}

}  // namespace driving
