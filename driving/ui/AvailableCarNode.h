#pragma once
// AvailableCarNode: one slot of the results panel's cars on offer: the car's picture
// and a button with its price that buys it for coins. A car the player owns already
// is never charged again, and the coins are taken before the car is marked owned.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace driving {

class CarConfig;

class AvailableCarNode : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Button> purchaseButton;
  engine::Ref<engine::Text> purchaseButtonText;
  std::shared_ptr<const CarConfig> _carConfig;

  // Shows the car: its picture, its price on a button that can be pressed again.
  void Init(std::shared_ptr<const CarConfig> config, std::shared_ptr<engine::Sprite> picture);
  // Buys the car when it is not owned and the balance holds its price; answers
  // whether it was bought.
  bool Purchase();

  void Awake() override;
};

}  // namespace driving
