/*
 * Asks for a store review once per player, as soon as a started session finds enough play in the
 * progress record.
 */
#include "economy/store/ApplicationRaterProvider.h"

#include "economy/session/PlayerProgress.h"
#include "framework/context/GameContext.h"
#include "platform/store/StoreReview.h"

namespace economy {

void ApplicationRaterProvider::Start() {
  PlayerProgress* progress = framework::GameContext::PlayerProgress();
  if (!progress) return;
  GamePassData& pass = progress->PassData;
  // The count rises even if the player dismisses the prompt; it records the asking, not a rating.
  if (pass.ReviewModuleLauchCount > 0) return;
  const bool playedEnough = pass.DaysLauchCount > kDaysNeeded || pass.LastSessionDuration > kSessionSecondsNeeded ||
                            pass.AppLauchCount >= kLaunchesNeeded;
  if (!playedEnough) return;
  platform::StoreReview::RateAndReview();
  pass.ReviewModuleLauchCount += 1;
}

}  // namespace economy
