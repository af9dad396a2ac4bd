/*
 * Turns plain values into the state of the button's labels and images. The setters return the view
 * so calls can be chained, and they skip widgets that are not set. Clicks travel the other way:
 * the engine button calls OnClick, which raises the view's own event for its listeners.
 */
#include "quests/ui/UIButtonDailyTasksView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/logging/WYNDebugExtensions.h"

namespace quests {

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void Show(const engine::Ref<engine::Image>& image, bool on) {
  if (image) image->gameObject()->SetActive(on);
}

}  // namespace

void UIButtonDailyTasksView::Awake() {
  if (_button) _button->onClick += engine::Action<>::Bind(this, &UIButtonDailyTasksView::OnClick);
}

void UIButtonDailyTasksView::OnDestroy() {
  if (_button) _button->onClick -= engine::Action<>::Bind(this, &UIButtonDailyTasksView::OnClick);
}

// The flag is set before the event is raised, because a listener may read it while handling the
// click.
void UIButtonDailyTasksView::OnClick() {
  framework::WYNDebugExtensions::Log(framework::WYNDebug::Game, "<color=red>CLICKED</color>");
  IsOpenedOncePerSession = true;
  OnButtonDailyTasksClicked.Invoke();
}

UIButtonDailyTasksView& UIButtonDailyTasksView::SetDayNumber(const std::string& text) {
  SetText(_textDayNumber, text);
  return *this;
}

UIButtonDailyTasksView& UIButtonDailyTasksView::SetHeader(const std::string& text) {
  SetText(_textHeader, text);
  return *this;
}

UIButtonDailyTasksView& UIButtonDailyTasksView::SetTimer(const std::string& text) {
  SetText(_textTimer, text);
  return *this;
}

UIButtonDailyTasksView& UIButtonDailyTasksView::SetMainText(const std::string& text) {
  SetText(_textMain, text);
  return *this;
}

// Switches only the image component, whereas Show switches the whole game object.
UIButtonDailyTasksView& UIButtonDailyTasksView::SetEnableMarker(bool enabled) {
  if (_imageMarker) _imageMarker->SetEnabled(enabled);
  return *this;
}

// Clamping first keeps the bar and the label in agreement: 1.2 gives a full bar and 100%. The cast
// drops the fraction, so 2 of 3 reads 66%.
UIButtonDailyTasksView& UIButtonDailyTasksView::SetProgress(float value) {
  const float clamped = std::clamp(value, 0.0f, 1.0f);
  if (_imageProgress) _imageProgress->SetFillAmount(clamped);
  SetText(_textPercentage, std::to_string(static_cast<int>(clamped * 100.0f)) + "%");
  return *this;
}

// The check mark and the day badge are set to opposite states, so one call switches between them.
UIButtonDailyTasksView& UIButtonDailyTasksView::SetEnableOK(bool enabled) {
  Show(_imageOK, enabled);
  Show(_imageDayCounter, !enabled);
  return *this;
}

UIButtonDailyTasksView& UIButtonDailyTasksView::SetEnableDayCounter() { return SetEnableOK(false); }

}  // namespace quests
