/*
 * Keeps one reusable text message and hides it by switching its object off, never by destroying
 * it. Show gets or makes the agent, fills it and replaces the countdowns left from earlier calls,
 * while the setters answer the same object so that calls can be chained. Each countdown is kept as
 * a routine handle, which is what lets the next Show stop it.
 */
#include "framework/panels/ServiceMessage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/timing/DelayedCallHandler.h"

namespace framework {
namespace {

bool ValidAnchor(int anchor) { return anchor >= 0 && anchor <= 8; }

}  // namespace

ServiceMessage* ServiceMessage::Show(const std::string& text, float duration) {
  ServiceMessage* toast = CheckUIAgentOrStandBy(template_path);
  if (toast->IsStandBy()) return toast;
  toast->gameObject()->SetActive(true);
  toast->SetMessage(text);
  // Countdowns of an earlier message must go first, or one of them would hide this text too soon.
  toast->CancelHides();
  if (duration > 0.0f) toast->ScheduleHide(duration);
  return toast;
}

void ServiceMessage::Hide(float delay) {
  ServiceMessage* toast = Instance();
  if (!toast || toast->IsStandBy()) return;
  if (delay > 0.0f) {
    toast->ScheduleHide(delay);
  } else {
    toast->HideNow();
  }
}

ServiceMessage* ServiceMessage::SetPosition(int anchor) {
  if (IsStandBy() || !ValidAnchor(anchor)) return this;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
    // Column is anchor % 3 and row is anchor / 3: 7 gives column 1 and row 2, so the point (0.5,
    // 0), bottom centre.
    const engine::Vector2 point(static_cast<float>(anchor % 3) * 0.5f, 1.0f - static_cast<float>(anchor / 3) * 0.5f);
    rect->SetPivot(point);
    rect->SetAnchors(point, point);
  }
  return this;
}

ServiceMessage* ServiceMessage::SetAlligment(int anchor) {
  if (IsStandBy() || !ValidAnchor(anchor)) return this;
  if (engine::Text* text = message.Get()) text->SetAlignment(static_cast<engine::TextAnchor>(anchor));
  return this;
}

ServiceMessage* ServiceMessage::SetMessage(const std::string& text) {
  if (IsStandBy()) return this;
  if (engine::Text* label = message.Get()) label->SetText(text);
  return this;
}

void ServiceMessage::CancelHides() {
  for (const engine::RoutineHandle& hide : pendingHides_) DelayedCallHandler::StopDelayedCall(hide);
  pendingHides_.clear();
}

void ServiceMessage::ScheduleHide(float delay) {
  // Finished handles are dropped so the list does not grow. Running ones stay, and the first to
  // end hides the toast.
  std::erase_if(pendingHides_, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
  pendingHides_.push_back(DelayedCallHandler::DelayedCallScaled(engine::Action<>::Bind(this, &ServiceMessage::HideNow),
                                                                delay, true));
}

void ServiceMessage::HideNow() { gameObject()->SetActive(false); }

}  // namespace framework
