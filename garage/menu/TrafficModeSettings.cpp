/*
 * Keeps the switch's picture and the session's traffic mode in step. UpdateTrafficSettings decides
 * which mode applies and passes it through SelectTrafficMode, which moves the markers and stores
 * the choice.
 */
#include "garage/menu/TrafficModeSettings.h"

#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/context/GameContext.h"
#include "multiplayer/NetworkManager.h"

namespace garage {

namespace {

economy::UserGameDataContainer* Choices() {
  economy::GameSession* session = framework::GameContext::GameSession();
  return session ? session->UserGameDataContainer() : nullptr;
}

}  // namespace

void TrafficModeSettings::SelectTrafficMode(int i) {
  // Both buttons and the background come back first, since an earlier multiplayer update may have
  // hidden them.
  for (engine::Button* b : {oneWay.Get(), twoWay.Get()}) {
    if (b) b->gameObject()->SetActive(true);
  }
  if (inactiveButtonBackground) inactiveButtonBackground->gameObject()->SetActive(true);
  engine::Button* chosen = i != 0 ? twoWay.Get() : oneWay.Get();
  engine::Button* other = i != 0 ? oneWay.Get() : twoWay.Get();
  if (selector && chosen) selector->SetPosition(chosen->transform()->Position());
  if (inactiveButtonBackground && other) inactiveButtonBackground->SetPosition(other->transform()->Position());
  // Any non-zero argument is stored as 1, so 5 and -1 both mean two-way.
  if (auto* choices = Choices()) choices->SetTrafficMode(i != 0 ? 1 : 0);
}

void TrafficModeSettings::UpdateTrafficSettings() {
  multiplayer::NetworkManager* network = framework::GameContext::NetworkManager();
  auto* choices = Choices();
  if (network && network->isMultiplayer) {
    if (canvasGroup) canvasGroup->SetInteractable(false);
    if (choices) choices->SetTrafficMode(0);
    // This call reactivates the two-way button and the background, so the lines that hide them
    // must come after it.
    SelectTrafficMode(0);
    if (twoWay) twoWay->gameObject()->SetActive(false);
    if (inactiveButtonBackground) inactiveButtonBackground->gameObject()->SetActive(false);
    return;
  }
  if (canvasGroup) canvasGroup->SetInteractable(true);
  // Without a session the switch falls back to 0, one-way.
  SelectTrafficMode(choices ? choices->TrafficMode() : 0);
}

}  // namespace garage
