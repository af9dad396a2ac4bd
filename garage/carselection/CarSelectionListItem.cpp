/*
 * Passes a press on to the OnSelected listeners and keeps the selected mark together with its
 * frame animation. A press does not mark the item by itself; the listener does that through
 * SetSelected. The mark changes even when no frame is assigned.
 */
#include "garage/carselection/CarSelectionListItem.h"

#include "garage/ui/animation/UIAnimCustomFrameCarSelect.h"
#include "garage/ui/animation/UIAnimation.h"

namespace garage {

void CarSelectionListItem::ButtonPressed() { OnSelected.Invoke(this); }

void CarSelectionListItem::SetSelected(bool immediate) {
  if (UIAnimCustomFrameCarSelect* frame = _uIAnimCustomFrameCarSelect.Get()) {
    if (immediate) {
      frame->PlayForwardImmediate();
    } else {
      frame->PlayForward();
    }
  }
  _selected = true;
}

void CarSelectionListItem::SetDeselected(bool immediate) {
  if (UIAnimCustomFrameCarSelect* frame = _uIAnimCustomFrameCarSelect.Get()) {
    if (immediate) {
      frame->PlayBackImmediate();
    } else {
      frame->PlayBack();
    }
  }
  _selected = false;
}

}  // namespace garage
