#pragma once
// CarSelectionList: the garage's horizontal strip of car thumbnails. Init makes one item
// per car of the list (their appearance joins the strip's animation group); pressing an
// item highlights it and shows its car; Next and Previous step along the strip, round
// the ends, and scroll to keep the shown car in view.

#include <functional>
#include <memory>
#include <vector>

#include "driving/cars/CarResource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class ScrollRect;
class Transform;
}  // namespace engine

namespace garage {

class CarSelectionHandler;
class CarSelectionListItem;
class PreviewCar;
class UIAnimationGroup;

class CarSelectionList : public engine::Behaviour {
 public:
  // Makes an item under the parent (the item template of the strip).
  std::function<CarSelectionListItem*(engine::Transform* parent)> _srcCarSelectionListItem;
  engine::Ref<engine::Transform> _parent;
  engine::Ref<CarSelectionHandler> _carSelectionHandler;
  engine::Ref<UIAnimationGroup> _uIAnimationGroup;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::Transform> _STUB_last;  // a spacer that stays the last child

  const std::vector<engine::Ref<CarSelectionListItem>>& Items() const { return _carItems; }

  void Init(const std::vector<std::shared_ptr<driving::CarResource>>& cars, const PreviewCar* shown);
  void Next();
  void Previous();
  void SelecItem(CarSelectionListItem* item);
  void MoveScroll(float target);
  // Highlights the car the carousel shows now (moved by other means than the strip)
  // and scrolls to it.
  void FollowShownCar(const PreviewCar* car);

  void Start() override;
  void OnDestroy() override;

 private:
  int SelectedIndex() const;
  // The shown car's item marked without animation, the view scrolled to it.
  void MarkShown();
  void ScrollToShown();

  std::vector<engine::Ref<CarSelectionListItem>> _carItems;
  int _shownId = 0;
  bool _started = false;
  engine::Tween _mover;
};

}  // namespace garage
