/*
 * Switches a day tile's sprite and veil together; a tile set up without one of these parts just
 * skips that step.
 */
#include "quests/dailyreward/DailyRewardedSelector.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace quests {

void DailyRewardedSelector::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<engine::Image>();
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

void DailyRewardedSelector::SetActive() {
  if (targetGraphic) targetGraphic->SetSprite(active);
  if (fadeImage) fadeImage->SetActive(false);
}

// The veil runs opposite to the state: shown here, hidden in SetActive, so either call fully
// undoes the other.
void DailyRewardedSelector::SetDeactive() {
  if (targetGraphic) targetGraphic->SetSprite(deactive);
  if (fadeImage) fadeImage->SetActive(true);
}

void DailyRewardedSelector::SetAlphaForCanvasGroup(float alpha) {
  if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

}  // namespace quests
