#pragma once
// CarSelectionListItem: one car's thumbnail in the garage's strip, a button that raises
// OnSelected when pressed; its frame highlight plays forward while it is the selected
// item and back when another is.

#include <memory>

#include "driving/cars/CarResource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "garage/ui/buttons/UIButtonBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace garage {

class UIAnimation;
class UIAnimCustomFrameCarSelect;

class CarSelectionListItem : public UIButtonBase {
 public:
  engine::Event<CarSelectionListItem*> OnSelected;
  std::shared_ptr<driving::CarResource> _carResource;
  engine::Ref<engine::Image> _imageMain;   // the car's picture: a swatch of its paint
  engine::Ref<engine::Text> _textName;     // optional: the car's name
  engine::Ref<engine::Image> _imageBGSelected;
  engine::Ref<engine::Image> _imageBGDeselected;
  engine::Ref<UIAnimation> _uIAnimation;
  engine::Ref<UIAnimCustomFrameCarSelect> _uIAnimCustomFrameCarSelect;

  bool Selected() const { return _selected; }
  const std::shared_ptr<driving::CarResource>& CarResource() const { return _carResource; }
  garage::UIAnimation* Animation() const { return _uIAnimation.Get(); }

  // The highlight forward (at once or animated), and the item marked.
  void SetSelected(bool immediate);
  // The highlight back (animated, or at once), and the mark cleared.
  void SetDeselected(bool immediate = false);

 protected:
  void ButtonPressed() override;

 private:
  bool _selected = false;
};

}  // namespace garage
