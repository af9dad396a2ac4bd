#pragma once
// ControlPictures: the pictures of the ride's touch controls, drawn in code as
// white shapes with soft edges (the images tint them): a rounded pedal, an arrow
// pointing left or right, a steering wheel (rim, hub and three spokes), a round
// disc, a rounded frame and a slider track. Each is made once per run.

#include <memory>

#include "engine/ui/Sprite.h"

namespace driving {

class ControlPictures {
 public:
  ControlPictures() = delete;

  static std::shared_ptr<engine::Sprite> Pedal();
  static std::shared_ptr<engine::Sprite> Arrow(bool right);
  static std::shared_ptr<engine::Sprite> Wheel();
  static std::shared_ptr<engine::Sprite> Disc();
  static std::shared_ptr<engine::Sprite> Frame();
};

}  // namespace driving
