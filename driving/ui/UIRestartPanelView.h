#pragma once
// UIRestartPanelView: the rows of the results panel and the picture of the car.

#include <memory>
#include <vector>

#include "driving/ui/PanelViewItemType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace driving {

class UIRestartPanelViewItem;

class UIRestartPanelView : public engine::Behaviour {
 public:
  std::vector<engine::Ref<UIRestartPanelViewItem>> _uIRestartPanelViewItems;
  engine::Ref<engine::Image> _carImage;

  // The first row of that kind, or null.
  UIRestartPanelViewItem* GetViewItem(PanelViewItemType type) const;
  void SetCarImage(std::shared_ptr<engine::Sprite> sprite);
};

}  // namespace driving
