#pragma once
// UIPanelBase: the base of panels that are shown and hidden by code (the in-race
// pause panel, menu panels). Show raises OnShow and Hide raises OnHide, each with the
// panel; a kind adds what it does around them.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace garage {

class UIPanelBase : public engine::Behaviour {
 public:
  engine::Event<UIPanelBase*> OnShow;
  engine::Event<UIPanelBase*> OnHide;

  virtual void Show() { OnShow.Invoke(this); }
  virtual void Hide() { OnHide.Invoke(this); }
};

}  // namespace garage
