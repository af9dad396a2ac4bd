#include "driving/ui/UIRestartPanelView.h"

#include "driving/ui/UIRestartPanelViewItem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace driving {

UIRestartPanelViewItem* UIRestartPanelView::GetViewItem(PanelViewItemType type) const {
  for (const auto& item : _uIRestartPanelViewItems) {
    if (item && item->GetPanelViewItemType() == type) return item.Get();
  }
  return nullptr;
}

void UIRestartPanelView::SetCarImage(std::shared_ptr<engine::Sprite> sprite) {
  if (!_carImage) return;
  _carImage->SetSprite(std::move(sprite));
  // A car without a picture leaves the frame empty rather than a white block.
  _carImage->SetEnabled(_carImage->sprite() != nullptr);
}

}  // namespace driving
