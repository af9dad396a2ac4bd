#pragma once
// SimulationTransitionOffersHandler: fades out and in without changing scene, but lets
// the offers run; an offer may open its scene on top of the current one, and the
// transition goes on when the offer completes.

#include "content/scenes/wyn/TransitionHandler.h"
#include "engine/core/Action.h"

namespace content::wyn {

class SimulationTransitionOffersHandler : public TransitionHandler {
 public:
  SimulationTransitionOffersHandler(std::string name, engine::Action<> screen_changed, float duration);

  void CompleteOffer(ISceneOffer& offer) override;

 protected:
  void PrepareTransition() override;
  engine::Routine LoadAction() override;

 private:
  void ScreenGotObscured();
  engine::Routine LoadOfferScene(std::shared_ptr<engine::AsyncOperation> load);

  engine::Action<> screen_changed;
  std::string transition_name;
};

}  // namespace content::wyn
