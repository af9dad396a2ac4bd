#pragma once
// UIRewardView: a reward card: its picture, name and info, a check mark once claimed
// and the claim button. Setters return the card so calls chain.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace garage {
class GraphicColorAnimation;
class GraphicFadeAnimation;
}  // namespace garage

namespace quests {

class UIRewardView : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> m_checkmarkHolder;
  engine::Ref<engine::Image> m_backgroundImage;
  engine::Ref<engine::Image> m_rewardImage;
  engine::Ref<engine::Text> m_rewardNameText;
  engine::Ref<engine::Text> m_rewardInfoText;
  engine::Ref<engine::Button> m_claimRewardButton;
  engine::Ref<garage::GraphicColorAnimation> m_backgroundImageColorAnimation;
  engine::Ref<garage::GraphicFadeAnimation> m_rewardImageFadeAnimation;

  // The claim button's click listeners.
  engine::Event<>& ClaimButtonClicked();

  UIRewardView& SetActive(bool on);
  UIRewardView& SetBackgroundImageState(bool on);
  UIRewardView& SetRewardNameTextState(bool on);
  UIRewardView& SetRewardInfoTextState(bool on);
  UIRewardView& SetCheckmarkState(bool on);
  UIRewardView& SetClaimButtonState(bool on);
  UIRewardView& SetBackgroundImage(std::shared_ptr<engine::Sprite> sprite);
  UIRewardView& SetRewardImage(std::shared_ptr<engine::Sprite> sprite);
  UIRewardView& SetRewardNameText(const std::string& text);
  UIRewardView& SetRewardInfoText(const std::string& text);
  UIRewardView& SetBackgroundColor(const engine::Color& colour);
  // The picture's opacity.
  UIRewardView& SetRewardImageFade(float alpha);
  UIRewardView& ClearClaimRewardButtonCallbacks();
};

}  // namespace quests
