/*
 * Applies the state of one task row to its widgets, one small setter at a time. Unassigned widgets
 * are skipped, so rows with fewer parts can share the same calls; asking for a missing button's
 * click event throws instead. The two button setters also refresh the arrows, which depend on both
 * buttons together.
 */
#include "quests/ui/UIDailyTaskView.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "garage/ui/widgets/GraphicColorAnimation.h"
#include "garage/ui/widgets/SliderFillAnimation.h"
#include "quests/core/QuestDescriptionFormat.h"

namespace quests {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Switches the whole object the component sits on, so anything else on that object is shown or
// hidden with it.
template <typename T>
void ShowOwner(const engine::Ref<T>& component, bool on) {
  if (component) component->gameObject()->SetActive(on);
}

// The result is a reference, which can't stand for "no button", so a missing one throws
// std::logic_error.
engine::Event<>& ClicksOf(const engine::Ref<engine::Button>& button) {
  if (!button) throw std::logic_error("UIDailyTaskView: the row has no such button");
  return button->onClick;
}

}  // namespace

engine::Event<>& UIDailyTaskView::ReplaceButtonClicked() { return ClicksOf(m_replaceButton); }
engine::Event<>& UIDailyTaskView::WatchButtonClicked() { return ClicksOf(m_watchButton); }

UIDailyTaskView& UIDailyTaskView::SetActive(bool on) {
  gameObject()->SetActive(on);
  return *this;
}

UIDailyTaskView& UIDailyTaskView::SetTaskHolderState(bool on) {
  Show(m_taskHolder, on);
  return *this;
}

UIDailyTaskView& UIDailyTaskView::SetProgressSliderState(bool on) {
  ShowOwner(m_progressSlider, on);
  return *this;
}

UIDailyTaskView& UIDailyTaskView::SetProgressTextState(bool on) {
  ShowOwner(m_progressText, on);
  return *this;
}

UIDailyTaskView& UIDailyTaskView::SetBackgroundImageState(bool on) {
  ShowOwner(m_backgroundImage, on);
  return *this;
}

UIDailyTaskView& UIDailyTaskView::SetCheckmarkState(bool on) {
  Show(m_checkmarkHolder, on);
  return *this;
}

// Works from the holders' present state, so it must run after the holder has been switched. Hiding
// the swap button while the watch button is on, for example, leaves the arrows on. An unassigned
// holder counts as hidden.
void UIDailyTaskView::UpdateArrows() {
  const bool replace = m_replaceButtonHolder && m_replaceButtonHolder->ActiveSelf();
  const bool watch = m_watchButtonHolder && m_watchButtonHolder->ActiveSelf();
  Show(m_arrowsHolder, replace || watch);
}

UIDailyTaskView& UIDailyTaskView::SetReplaceButtonState(bool on) {
  Show(m_replaceButtonHolder, on);
  UpdateArrows();
  return *this;
}

UIDailyTaskView& UIDailyTaskView::SetWatchButtonState(bool on) {
  Show(m_watchButtonHolder, on);
  UpdateArrows();
  return *this;
}

UIDailyTaskView& UIDailyTaskView::SetTaskBackgroundImage(std::shared_ptr<engine::Sprite> sprite) {
  if (m_taskBackgroundImage) m_taskBackgroundImage->SetSprite(std::move(sprite));
  return *this;
}

UIDailyTaskView& UIDailyTaskView::SetTaskNameText(const std::string& text) {
  if (m_taskNameText) m_taskNameText->SetText(text);
  return *this;
}

UIDailyTaskView& UIDailyTaskView::SetProgressText(const std::string& text) {
  if (m_progressText) m_progressText->SetText(text);
  return *this;
}

UIDailyTaskView& UIDailyTaskView::SetProgressText(int current, int expected) {
  // If formatting gives no value, the raw format string is shown as it stands.
  return SetProgressText(QuestDescriptionFormat::FormatValues(m_progressFormat, {current, expected}).value_or(m_progressFormat));
}

UIDailyTaskView& UIDailyTaskView::SetTaskBackgroundColor(const engine::Color& colour) {
  // With an animation the colour goes through it alone; the image is set directly just when there
  // is none.
  if (m_taskBackgroundColorAnimation) {
    m_taskBackgroundColorAnimation->SetColor(colour);
  } else if (m_taskBackgroundImage) {
    m_taskBackgroundImage->SetColor(colour);
  }
  return *this;
}

UIDailyTaskView& UIDailyTaskView::SetProgressSliderValue(float value) {
  // Keeps the fill between 0 and 1, so 1.3 fills the bar completely and -0.2 empties it, on either
  // path below.
  const float clamped = std::clamp(value, 0.0f, 1.0f);
  if (m_progressSliderFillAnimation) {
    m_progressSliderFillAnimation->SetFillAmount(clamped);
  } else if (m_progressSlider) {
    m_progressSlider->SetValue(clamped);
  }
  return *this;
}

UIDailyTaskView& UIDailyTaskView::ClearReplaceButtonCallbacks() {
  if (m_replaceButton) m_replaceButton->onClick.Clear();
  return *this;
}

UIDailyTaskView& UIDailyTaskView::ClearWatchButtonCallbacks() {
  if (m_watchButton) m_watchButton->onClick.Clear();
  return *this;
}

// Reads the image itself, not the colour last handed to the animation. Opaque white is the answer
// for a row without an image.
engine::Color UIDailyTaskView::TaskBackgroundColor() const {
  return m_taskBackgroundImage ? m_taskBackgroundImage->color() : engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

}  // namespace quests
