/*
 * Turns a click into one call to SceneLoaderBase, settling the destination name first.
 */
#include "content/scenes/wyn/GoToSceneButton.h"

#include "content/scenes/wyn/SceneLoaderBase.h"
#include "economy/analytics/AnalyticsManager.h"

namespace content::wyn {

void GoToSceneButton::Click(engine::PointerEventData&) {
  if (resetGameMode) economy::AnalyticsManager::game_mode = 0;
  // A non-empty safeTarget wins, and target is then ignored.
  const std::string scene = safeTarget.empty() ? std::string(framework::EnumName(target)) : safeTarget;
  SceneLoaderBase::SwitchToScene(scene, -1.0f);
}

}  // namespace content::wyn
