#pragma once
// TransitionHandlerMain: the ordinary framework transition: fade in, screen-obscured
// event, offers, work items, the target's load (progress 0.01, the items, load + 0.05,
// 1), its activation, fade out.

#include "content/scenes/wyn/TransitionHandler.h"

namespace content::wyn {

class TransitionHandlerMain : public TransitionHandler {
 public:
  using TransitionHandler::TransitionHandler;

 protected:
  void PrepareTransition() override;
  engine::Routine LoadAction() override;
  void OnActivationChanged(bool allow) override;

 private:
  void ChangeScene();
};

}  // namespace content::wyn
