/*
 * Shows or hides the frame object that marks a choice; without an assigned frame, both calls do
 * nothing.
 */
#include "driving/input/SteeringTypeToggleItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace driving {

void SteeringTypeToggleItem::Select() {
  if (_selectFrame) _selectFrame->gameObject()->SetActive(true);
}

void SteeringTypeToggleItem::Deselect() {
  if (_selectFrame) _selectFrame->gameObject()->SetActive(false);
}

}  // namespace driving
