/*
 * Finishes an offer through the live handler if the slot is filled, otherwise by a fresh switch.
 */
#include "content/scenes/wyn/SceneOfferExtension.h"

#include "content/scenes/wyn/SceneLoaderBase.h"
#include "content/scenes/wyn/TransitionHandler.h"
#include "framework/logging/WYNDebugExtensions.h"

namespace content::wyn {

void SceneOfferExtension::CompleteOffer(ISceneOffer& offer) {
  if (const auto& handler = SceneLoaderBase::GetTransitionHandler()) {
    handler->CompleteOffer(offer);
    return;
  }
  framework::WYNDebugExtensions::Log(framework::WYNDebug::SceneLoader,
                                     "Complete Offer and continue load: " + SceneLoaderBase::GetSuspendedSceneName());
  // The name is the one CheckAllOffers stored when the offer answered ShownNoAds; -1 selects the
  // settings' fade duration.
  SceneLoaderBase::SwitchToScene(SceneLoaderBase::GetSuspendedSceneName(), -1.0f);
}

}  // namespace content::wyn
