#pragma once
// MultiplayerMode: the menu's multiplayer switch; it sets the network manager's
// multiplayer flag, which sends the play button to the multiplayer view.

#include "engine/core/Behaviour.h"

namespace multiplayer {

class MultiplayerMode : public engine::Behaviour {
 public:
  void MultiplayerModeState(bool active);
};

}  // namespace multiplayer
