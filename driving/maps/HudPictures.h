#pragma once
// HudPictures: the ride interface's pictures, drawn in code once per run: a soft
// disc for the bonus icons' radial fills and round buttons.

#include <memory>

#include "engine/ui/Sprite.h"

namespace driving {

class HudPictures {
 public:
  static constexpr int kDiscSize = 64;

  static const std::shared_ptr<engine::Sprite>& Disc();
};

}  // namespace driving
