/*
 * Recomputes the seat icons from the current player count on each update and keeps no state
 * between frames, so a player who leaves needs no handling of its own.
 */
#include "multiplayer/lobby/PlayerListPanel.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "framework/context/GameContext.h"
#include "multiplayer/NetworkManager.h"

namespace multiplayer {

void PlayerListPanel::Update() {
  const int icons = std::min(kSeats, static_cast<int>(playerIcons.size()));
  for (int i = 0; i < icons; ++i) {
    if (playerIcons[i]) playerIcons[i]->SetColor(engine::Color(1.0f, 1.0f, 1.0f, kEmptyAlpha));
  }
  NetworkManager* network = framework::GameContext::NetworkManager();
  // Capped at the icons present: 5 players with 3 icons light 3, and no network manager lights
  // none.
  const int players = network ? std::min(network->PlayerCountInRoom(), icons) : 0;
  for (int i = 0; i < players; ++i) {
    if (playerIcons[i]) playerIcons[i]->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  }
}

}  // namespace multiplayer
