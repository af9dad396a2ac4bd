#pragma once
// CanvasBlocker: a full-screen blocker. Its static events tell when a blocker starts
// (true) and stops (false) blocking, as it is enabled and disabled, and when one is
// tapped. Each blocker raises them only around its own enabling and disabling.

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "framework/events/SafeEvent.h"

namespace framework {

class CanvasBlocker : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  using Callback = engine::Action<bool>;
  using ActionCallback = engine::Action<>;

  static SafeEvent<bool>& OnCanvasLocked();
  static SafeEvent<>& OnClick();

  void OnEnable() override { OnCanvasLocked().Invoke(true); }
  void OnDisable() override { OnCanvasLocked().Invoke(false); }
  void OnPointerClick(engine::PointerEventData&) override { OnClick().Invoke(); }
};

}  // namespace framework
