/*
 * Applies a reward card's content and visibility to its widgets. Setters skip widgets that are not
 * assigned and return the card, while the claim event needs its button to exist. Colour and fade
 * changes go through an animation when the card has one and straight to the image otherwise.
 */
#include "quests/ui/UIRewardView.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/ui/widgets/GraphicColorAnimation.h"
#include "garage/ui/widgets/GraphicFadeAnimation.h"

namespace quests {

namespace {

// Acts on the component's whole object, so whatever else sits on it is switched too.
template <typename T>
void ShowOwner(const engine::Ref<T>& component, bool on) {
  if (component) component->gameObject()->SetActive(on);
}

}  // namespace

engine::Event<>& UIRewardView::ClaimButtonClicked() {
  // A reference can't express a missing button, so this throws std::logic_error; callers must know
  // that the card has one.
  if (!m_claimRewardButton) throw std::logic_error("UIRewardView: the card has no claim button");
  return m_claimRewardButton->onClick;
}

UIRewardView& UIRewardView::SetActive(bool on) {
  gameObject()->SetActive(on);
  return *this;
}

UIRewardView& UIRewardView::SetBackgroundImageState(bool on) {
  ShowOwner(m_backgroundImage, on);
  return *this;
}

UIRewardView& UIRewardView::SetRewardNameTextState(bool on) {
  ShowOwner(m_rewardNameText, on);
  return *this;
}

UIRewardView& UIRewardView::SetRewardInfoTextState(bool on) {
  ShowOwner(m_rewardInfoText, on);
  return *this;
}

UIRewardView& UIRewardView::SetCheckmarkState(bool on) {
  if (m_checkmarkHolder) m_checkmarkHolder->SetActive(on);
  return *this;
}

UIRewardView& UIRewardView::SetClaimButtonState(bool on) {
  ShowOwner(m_claimRewardButton, on);
  return *this;
}

UIRewardView& UIRewardView::SetBackgroundImage(std::shared_ptr<engine::Sprite> sprite) {
  if (m_backgroundImage) m_backgroundImage->SetSprite(std::move(sprite));
  return *this;
}

UIRewardView& UIRewardView::SetRewardImage(std::shared_ptr<engine::Sprite> sprite) {
  if (m_rewardImage) m_rewardImage->SetSprite(std::move(sprite));
  return *this;
}

UIRewardView& UIRewardView::SetRewardNameText(const std::string& text) {
  if (m_rewardNameText) m_rewardNameText->SetText(text);
  return *this;
}

UIRewardView& UIRewardView::SetRewardInfoText(const std::string& text) {
  if (m_rewardInfoText) m_rewardInfoText->SetText(text);
  return *this;
}

UIRewardView& UIRewardView::SetBackgroundColor(const engine::Color& colour) {
  // Just one path runs: when an animation is assigned, the image's colour isn't written here.
  if (m_backgroundImageColorAnimation) {
    m_backgroundImageColorAnimation->SetColor(colour);
  } else if (m_backgroundImage) {
    m_backgroundImage->SetColor(colour);
  }
  return *this;
}

UIRewardView& UIRewardView::SetRewardImageFade(float alpha) {
  if (m_rewardImageFadeAnimation) {
    m_rewardImageFadeAnimation->SetFade(alpha);
  } else if (m_rewardImage) {
    // Changes alpha alone: the current colour is read first so that its red, green and blue
    // survive the write.
    engine::Color colour = m_rewardImage->color();
    colour.a = alpha;
    m_rewardImage->SetColor(colour);
  }
  return *this;
}

UIRewardView& UIRewardView::ClearClaimRewardButtonCallbacks() {
  // Clears the button's whole listener list, not just the caller's own entry. Unlike
  // ClaimButtonClicked, it accepts a card without a button.
  if (m_claimRewardButton) m_claimRewardButton->onClick.Clear();
  return *this;
}

}  // namespace quests
