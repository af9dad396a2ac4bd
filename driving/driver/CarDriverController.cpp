/*
 * Ties the seated figure to its car. FindParts fills in what is still unset, so references
 * assigned beforehand are kept. Start then hands the grips to the figure and turns off contacts
 * between the two sets of colliders, and ResetRagdoll brings a thrown figure back to the seat.
 */
#include "driving/driver/CarDriverController.h"

#include <algorithm>

#include "driving/driver/RagdollController.h"
#include "driving/driver/RiderAnimationController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "framework/utils/CustomExtensions.h"

namespace driving {

void CarDriverController::FindParts() {
  engine::Transform* root = transform();
  if (!_HandIKL) _HandIKL = root->FindDeep("HandIKL");
  if (!_HandIKR) _HandIKR = root->FindDeep("HandIKR");
  if (!_driverPos) _driverPos = root->FindDeep("DriverPos");
  if (!_riderAnimationController) _riderAnimationController = GetComponentInChildren<driving::RiderAnimationController>(true);
  if (!_collidersCar.empty()) return;
  std::vector<engine::Collider*> ragdoll;
  if (_riderAnimationController && _riderAnimationController->RagdollController()) {
    ragdoll = _riderAnimationController->RagdollController()->GetColliders();
  }
  // The figure sits below the car, so this search meets its colliders too. They are left out, or
  // Start would also switch off contacts among the ragdoll's own parts.
  for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true)) {
    if (std::find(ragdoll.begin(), ragdoll.end(), c) == ragdoll.end()) _collidersCar.emplace_back(c);
  }
}

void CarDriverController::Awake() { FindParts(); }

void CarDriverController::Start() {
  driving::RiderAnimationController* figure = _riderAnimationController.Get();
  if (!figure) {
    engine::Debug::LogWarning(engine::Str("Car '", Name(), "': its driver seat has no figure"));
    return;
  }
  figure->SetIK(_HandIKL.Get(), _HandIKR.Get());
  if (!figure->RagdollController()) return;
  std::vector<engine::Collider*> car;
  for (const auto& c : _collidersCar) {
    if (c) car.push_back(c.Get());
  }
  framework::CustomExtensions::IgnoreCollision(figure->RagdollController()->GetColliders(), car, true);
}

void CarDriverController::ResetRagdoll() {
  driving::RiderAnimationController* figure = _riderAnimationController.Get();
  if (!figure) return;
  figure->SetEnableRagdoll(false);
  if (engine::Transform* seat = _driverPos.Get()) {
    engine::Transform* t = figure->transform();
    // The ragdoll must be off first, since that switch moves and re-parents the root itself. The
    // rotation stays as the switch left it.
    t->SetPosition(seat->Position());
    t->SetParent(seat->Parent(), true);
  }
}

}  // namespace driving
