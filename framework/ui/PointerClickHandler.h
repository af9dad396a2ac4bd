#pragma once
// PointerClickHandler: raises `click` with the pointer event on every click that its
// object's control lets through (see PointerClickBase).

#include "framework/events/SafeEvent.h"
#include "framework/ui/PointerClickBase.h"

namespace framework {

class PointerClickHandler : public PointerClickBase {
 public:
  SafeEvent<engine::PointerEventData&> click;

  // Adds the action to `click`.
  PointerClickHandler* OnClick(engine::Action<engine::PointerEventData&> action) {
    click += std::move(action);
    return this;
  }

 protected:
  void Click(engine::PointerEventData& data) override { click.Invoke(data); }
};

}  // namespace framework
