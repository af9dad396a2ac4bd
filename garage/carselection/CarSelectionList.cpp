/*
 * Keeps a strip of car items in step with the car that the selection handler shows. Control runs
 * both ways: a pressed item goes through SelecItem to the handler, while FollowShownCar takes a
 * change made elsewhere back to the highlight and the scroll. Init may run before or after Start;
 * whichever comes second marks the shown car.
 */
#include "garage/carselection/CarSelectionList.h"

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScrollRect.h"
#include "garage/carselection/CarSelectionHandler.h"
#include "garage/carselection/CarSelectionListItem.h"
#include "garage/carselection/PreviewCar.h"
#include "garage/ui/animation/UIAnimationGroup.h"

namespace garage {

void CarSelectionList::Init(const std::vector<std::shared_ptr<driving::CarResource>>& cars, const PreviewCar* shown) {
  for (auto& item : _carItems) {
    if (item) engine::Object::Destroy(item->gameObject());
  }
  _carItems.clear();
  // Kept for MarkShown, which falls back on it while the handler has no shown car to report.
  _shownId = shown ? shown->config().id() : 0;
  if (!_srcCarSelectionListItem) return;
  for (const auto& car : cars) {
    if (!car) continue;
    CarSelectionListItem* item = _srcCarSelectionListItem(_parent.Get());
    if (!item) continue;
    item->gameObject()->SetActive(true);
    item->gameObject()->SetName(car->stringId());
    item->_carResource = car;
    if (engine::Image* picture = item->_imageMain.Get()) picture->SetColor(car->config().defaultPaintColor());
    if (engine::Text* name = item->_textName.Get()) {
      std::string label = car->stringId();
      // The cast matters: toupper is undefined for a negative char. Only the first byte changes,
      // so "coupe" becomes "Coupe".
      if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
      name->SetText(label);
    }
    _carItems.emplace_back(item);
    // From here a press on the item arrives at SelecItem, with the item itself as the argument.
    item->OnSelected += engine::Action<CarSelectionListItem*>::Bind(this, &CarSelectionList::SelecItem);
    if (UIAnimationGroup* group = _uIAnimationGroup.Get(); group && item->Animation()) {
      // The new item is already counted here, so the first seven items pass 0.15 and the eighth
      // and later ones pass 0.
      const bool early = _carItems.size() <= 7;
      group->AddAnimation(item->Animation(), false, early ? 0.15f : 0.0f);
    }
  }
  // The new items were added after the spacer, so it has to be moved behind them again.
  if (engine::Transform* stub = _STUB_last.Get()) stub->SetAsLastSibling();
  // The cars come after the strip's first frame when they load late.
  if (_started) MarkShown();
}

void CarSelectionList::Start() {
  _started = true;
  MarkShown();
}

void CarSelectionList::MarkShown() {
  // The car shown now: the carousel may have moved since the items were made.
  const CarSelectionHandler* handler = _carSelectionHandler.Get();
  const PreviewCar* shownCar = handler ? handler->GetShownCar() : nullptr;
  const int id = shownCar ? shownCar->config().id() : _shownId;
  for (auto& item : _carItems) {
    if (!item) continue;
    const bool match = item->CarResource() && item->CarResource()->id() == id;
    // Marked at once even if it is selected already, which brings the highlight of a freshly made
    // item to its end state.
    if (match) item->SetSelected(true);
    if (!match && item->Selected()) item->SetDeselected(true);
  }
  if (engine::ScrollRect* scroll = _scrollRect.Get(); scroll && !_carItems.empty()) {
    const int shown = handler ? handler->shownCarIndex() : 0;
    // The position is the index divided by the number of items: index 3 of 12 gives 0.25. The
    // check for an empty strip above keeps the divisor from being 0.
    scroll->SetHorizontalNormalizedPosition(static_cast<float>(shown) / static_cast<float>(_carItems.size()));
  }
}

int CarSelectionList::SelectedIndex() const {
  for (std::size_t i = 0; i < _carItems.size(); ++i) {
    if (_carItems[i] && _carItems[i]->Selected()) return static_cast<int>(i);
  }
  // Next and Previous take -1 as a sign to do nothing, which also covers an empty strip.
  return -1;
}

void CarSelectionList::SelecItem(CarSelectionListItem* item) {
  for (auto& other : _carItems) {
    if (!other) continue;
    if (other.Get() == item) {
      other->SetSelected(false);
    } else {
      other->SetDeselected();
    }
  }
  // The highlight changes before the handler is told. If the move comes back through
  // FollowShownCar, that method finds the right item selected already and does not start its
  // animation again.
  if (item && item->CarResource()) {
    if (CarSelectionHandler* handler = _carSelectionHandler.Get()) handler->MoveSelectionTo(item->CarResource()->stringId());
  }
}

void CarSelectionList::FollowShownCar(const PreviewCar* car) {
  if (!car) return;
  const int id = car->config().id();
  bool found = false;
  // Off screen the highlight moves at once; its animation plays only where it is seen.
  const bool immediate = !gameObject()->ActiveInHierarchy();
  for (auto& item : _carItems) {
    if (!item) continue;
    const bool match = item->CarResource() && item->CarResource()->id() == id;
    found = found || match;
    // Only items whose state differs are touched, so a repeated report of the same car plays
    // nothing.
    if (match && !item->Selected()) item->SetSelected(immediate);
    if (!match && item->Selected()) item->SetDeselected(immediate);
  }
  // A car that has no item in the strip clears the old highlight but leaves the scroll where it
  // is.
  if (found) ScrollToShown();
}

void CarSelectionList::ScrollToShown() {
  const CarSelectionHandler* handler = _carSelectionHandler.Get();
  if (!handler || _carItems.empty()) return;
  MoveScroll(static_cast<float>(handler->shownCarIndex()) / static_cast<float>(_carItems.size()));
}

void CarSelectionList::Next() {
  const int i = SelectedIndex();
  if (i < 0) return;
  // Wraps round at the end: with five items, index 4 is followed by 0. A strip of one item selects
  // itself again.
  const int next = i + 1 >= static_cast<int>(_carItems.size()) ? 0 : i + 1;
  SelecItem(_carItems[static_cast<std::size_t>(next)].Get());
  // Comes after SelecItem, because the target is worked out from the handler's shown index and not
  // from the item picked here.
  ScrollToShown();
}

void CarSelectionList::Previous() {
  const int i = SelectedIndex();
  if (i < 0) return;
  const int previous = i == 0 ? static_cast<int>(_carItems.size()) - 1 : i - 1;
  SelecItem(_carItems[static_cast<std::size_t>(previous)].Get());
  ScrollToShown();
}

void CarSelectionList::MoveScroll(float target) {
  engine::ScrollRect* scroll = _scrollRect.Get();
  if (!scroll) return;
  // The earlier scroll is stopped first, or quick presses would leave two tweens moving the same
  // strip.
  _mover.Kill();
  _mover = engine::Tweens::HorizontalScroll(scroll, target, 0.5f);
}

// Stops a scroll still under way, so that it does not outlast the strip that started it.
void CarSelectionList::OnDestroy() { _mover.Kill(); }

}  // namespace garage
