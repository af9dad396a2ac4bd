#pragma once
// PointerClickBase: turns pointer clicks on its object into one overridable Click.
// A selectable control on the same object that is not interactable swallows them.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Selectable;
}

namespace framework {

class PointerClickBase : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void Awake() override;
  void OnPointerClick(engine::PointerEventData& data) override;

  engine::Ref<engine::Selectable> selectable;

 protected:
  virtual void Click(engine::PointerEventData& data) = 0;
};

}  // namespace framework
