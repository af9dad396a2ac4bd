#pragma once
// DefaultMetricSelector: the speed-unit dialog: km/h (euButton) or mph (usButton).
// When shown it presses the button of the device's region, so the region's unit is
// chosen unless the player picks the other one; each choice and each showing is
// reported as a screen event.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "garage/menu/IDialog.h"

namespace engine {
class Button;
}

namespace garage {

class DefaultMetricSelector : public engine::Behaviour, public IDialog {
 public:
  engine::Ref<engine::Button> usButton;
  engine::Ref<engine::Button> euButton;

  void Show() override;
  void Close() override;
  // 0 kilometres per hour, 1 miles per hour.
  void SelectMetric(int index);
  void SetDefaultRegionState();
  static bool IsMetricSelected();
};

}  // namespace garage
