#pragma once
// PlayerListPanel: the room's seats in the lobby, four icons: one opaque icon per
// player in the room, the others all but transparent (alpha 0.01), every frame.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace multiplayer {

class PlayerListPanel : public engine::Behaviour {
 public:
  static constexpr int kSeats = 4;
  static constexpr float kEmptyAlpha = 0.01f;

  std::vector<engine::Ref<engine::Image>> playerIcons;

  void Update() override;
};

}  // namespace multiplayer
