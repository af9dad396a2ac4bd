#pragma once
// SteeringTypeToggle: the steering-type panel's choice. One button per steering
// type (0 tilt, 1 buttons, 2 slider, 3 wheel, in that order) calls SetSteeringType
// with its type; the choice is stored under "steeringType" (1 when none is
// stored), and the chosen type's button is drawn at 1.1 x its size with its item's
// frame shown. The panel's confirm button applies it (SteeringTypeConfirmButton).

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
}

namespace driving {

class SteeringTypeToggleItem;

class SteeringTypeToggle : public engine::Behaviour {
 public:
  static constexpr const char* steeringType = "steeringType";

  std::shared_ptr<engine::Sprite> active, deactive;
  engine::Color activeColor, deactiveColor;
  std::vector<engine::Ref<engine::Button>> steeringTypeButtons;
  std::vector<engine::Ref<SteeringTypeToggleItem>> _steeringTypeToggleItems;
  int currentSterringType = 1;

  // The stored steering type; 1 when none is stored.
  static int GetSteeringTypeIndex();
  void SetSteeringType(int type);
  void UpdateButtonsUI();

  void OnEnable() override;

 private:
  void ResetAllButtons();
};

}  // namespace driving
