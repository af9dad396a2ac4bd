#pragma once
// SimulationTransitionHandler: fades out and in without changing scene, optionally
// around a fullscreen ad; the work items run while the screen is covered.

#include "content/scenes/wyn/TransitionHandler.h"
#include "engine/core/Action.h"

namespace content::wyn {

class SimulationTransitionHandler : public TransitionHandler {
 public:
  SimulationTransitionHandler(engine::Action<> screen_changed, engine::Action<> show_ads, float duration);

 protected:
  void PrepareTransition() override;
  engine::Routine LoadAction() override;

 private:
  void ScreenGotObscured();

  engine::Action<> show_ads;
  engine::Action<> screen_changed;
};

}  // namespace content::wyn
