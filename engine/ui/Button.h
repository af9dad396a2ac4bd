#pragma once
// Button: raises onClick when clicked while active and interactable.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  // Clicks it from code, under the same rules as a tap.
  void Click();
  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
