/*
 * Writes the completed count and progress into the reward card's widgets, skipping those not
 * assigned and returning the card for chaining.
 */
#include "quests/ui/UIDailyRewardView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "garage/ui/widgets/SliderFillAnimation.h"
#include "quests/core/QuestDescriptionFormat.h"

namespace quests {

UIDailyRewardView& UIDailyRewardView::SetCompletionHolderState(bool on) {
  if (m_completionHolder) m_completionHolder->SetActive(on);
  return *this;
}

UIDailyRewardView& UIDailyRewardView::SetCompletedCountText(const std::string& text) {
  if (m_completedCountText) m_completedCountText->SetText(text);
  return *this;
}

UIDailyRewardView& UIDailyRewardView::SetCompletedCountText(int current, int required) {
  // With the default format, 2 of 5 reads "2/5". If formatting gives no value, the raw format
  // string is shown instead.
  return SetCompletedCountText(
      QuestDescriptionFormat::FormatValues(m_completedCountFormat, {current, required}).value_or(m_completedCountFormat));
}

UIDailyRewardView& UIDailyRewardView::SetOpenProgressSliderValue(float value) {
  // The animation takes precedence: when present, it alone receives the value and the slider isn't
  // set directly.
  if (m_openProgressFillAnimation) {
    m_openProgressFillAnimation->SetFillAmount(value);
  } else if (m_openProgressSlider) {
    m_openProgressSlider->SetValue(value);
  }
  return *this;
}

}  // namespace quests
