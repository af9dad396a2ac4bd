#pragma once
// UIDailyRewardView: the day's reward card of the daily tasks screen: the reward card
// with the count of completed tasks ("{0}/{1}") and its progress slider, shown until
// the reward can be claimed. The base's setters are given again returning this card,
// so calls chain.

#include <string>

#include "quests/ui/UIRewardView.h"

namespace engine {
class Slider;
}
namespace garage {
class SliderFillAnimation;
}

namespace quests {

class UIDailyRewardView : public UIRewardView {
 public:
  engine::Ref<engine::GameObject> m_completionHolder;
  engine::Ref<engine::Text> m_completedCountText;
  std::string m_completedCountFormat = "{0}/{1}";
  engine::Ref<engine::Slider> m_openProgressSlider;
  engine::Ref<garage::SliderFillAnimation> m_openProgressFillAnimation;

  UIDailyRewardView& SetCompletionHolderState(bool on);
  UIDailyRewardView& SetCompletedCountText(const std::string& text);
  UIDailyRewardView& SetCompletedCountText(int current, int required);
  UIDailyRewardView& SetOpenProgressSliderValue(float value);

  UIDailyRewardView& SetActive(bool on) { return Chain(UIRewardView::SetActive(on)); }
  UIDailyRewardView& SetCheckmarkState(bool on) { return Chain(UIRewardView::SetCheckmarkState(on)); }
  UIDailyRewardView& SetClaimButtonState(bool on) { return Chain(UIRewardView::SetClaimButtonState(on)); }
  UIDailyRewardView& SetRewardInfoTextState(bool on) { return Chain(UIRewardView::SetRewardInfoTextState(on)); }
  UIDailyRewardView& SetRewardNameText(const std::string& text) {
    return Chain(UIRewardView::SetRewardNameText(text));
  }
  UIDailyRewardView& SetRewardInfoText(const std::string& text) {
    return Chain(UIRewardView::SetRewardInfoText(text));
  }
  UIDailyRewardView& SetRewardImage(std::shared_ptr<engine::Sprite> sprite) {
    return Chain(UIRewardView::SetRewardImage(std::move(sprite)));
  }
  UIDailyRewardView& SetRewardImageFade(float alpha) { return Chain(UIRewardView::SetRewardImageFade(alpha)); }

 private:
  UIDailyRewardView& Chain(UIRewardView&) { return *this; }
};

}  // namespace quests
