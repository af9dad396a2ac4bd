/*
 * Fades the screen through one UI agent that holds a canvas group and a background graphic.
 * FadeScreen replaces a running job, recolours the background and then either starts a FadeJob or,
 * with no duration or group, finishes at once. The run state holds the current job and the
 * receiver list; receivers hear the start of a dark fade from FadeScreen and the end of a clearing
 * one from FadeJob or the instant path. Without an agent the events and the callback still run, so
 * waiting code can go on.
 */
#include "framework/panels/ServiceFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RunState.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/panels/FadeJob.h"
#include "framework/utils/Utils.h"

namespace framework {
namespace {

struct FadeState {
  std::vector<InterfaceRef<IFadeCallbackReceiver>> receivers;
  std::shared_ptr<FadeJob> fadeJob;
};

FadeState& State() { return engine::RunState<FadeState>(); }

// Opaque black (0, 0, 0, 1) sums to 1 and counts as a real colour; only when all four channels are
// near 0 does FadeScreen take the default colour.
bool IsTransparent(const engine::Color& c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f; }

void RunCallback(const engine::Action<>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (...) {
    Utils::LogException(std::current_exception(), "Service Fade Callback");
  }
}

// Calls every receiver listed now that is still listed when its turn comes.
template <typename Call>
void Notify(Call call) {
  // A receiver may add or remove others during its call, which would invalidate iterators into the
  // live list, so a copy is walked instead.
  const std::vector<InterfaceRef<IFadeCallbackReceiver>> snapshot = State().receivers;
  for (const auto& ref : snapshot) {
    IFadeCallbackReceiver* receiver = ref.Get();
    if (!receiver) continue;
    const auto& now = State().receivers;
    if (std::none_of(now.begin(), now.end(), [&](const auto& r) { return r.Get() == receiver; })) continue;
    try {
      call(receiver);
    } catch (...) {
      Utils::LogException(std::current_exception(), "ServiceFade");
    }
  }
}

}  // namespace

void ServiceFade::OnAgentAwake() {
  engine::GameObject* go = gameObject();
  children_.clear();
  engine::Transform* t = transform();
  for (int i = 0; i < t->ChildCount(); ++i) children_.emplace_back(t->GetChild(i)->gameObject());
  fade_group_ = go->GetComponent<engine::CanvasGroup>();
  background_ = go->GetComponent<engine::Graphic>();
  // Kept because later fades overwrite the graphic's colour.
  if (background_) default_color_ = background_->color();
  go->SetActive(false);
}

ServiceFade* ServiceFade::Agent() {
  if (ServiceFade* agent = Instance()) return agent;
  CheckUIAgent(template_path, true);
  return Instance();
}

engine::RoutineHandle ServiceFade::FadeScreen(float target_alpha, float duration, engine::Action<> callback) {
  return FadeScreen(target_alpha, duration, std::move(callback), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

engine::RoutineHandle ServiceFade::FadeScreen(float target_alpha, float duration, engine::Action<> callback,
                                              const engine::Color& background_color) {
  ServiceFade* fade = Agent();
  if (!fade) {
    // A target between the two limits, such as 0.5, raises neither event; the callback runs for
    // any target.
    if (target_alpha > 0.99f) {
      CallEventBeganToGetDark();
    } else if (target_alpha < 0.1f) {
      CallEventBecameFullyVisible();
    }
    RunCallback(callback);
    return {};
  }

  InterruptJob();
  if (engine::Graphic* graphic = fade->background_.Get()) {
    graphic->SetColor(IsTransparent(background_color) ? fade->default_color_ : background_color);
  }
  engine::CanvasGroup* group = fade->fade_group_.Get();
  if (target_alpha > 0.9f) {
    CallEventBeganToGetDark();
    fade->gameObject()->SetActive(true);
  }
  if (duration > 0.0f && group) {
    auto job = std::make_shared<FadeJob>(group, target_alpha, duration, std::move(callback));
    // Stored before Start, whose first step may already end the job and call ForgetJob; stored
    // afterwards, a finished job would stay listed as current.
    State().fadeJob = job;
    return job->Start();
  }
  if (group) group->SetAlpha(target_alpha);
  if (target_alpha < 0.01f) {
    fade->gameObject()->SetActive(false);
    CallEventBecameFullyVisible();
  }
  RunCallback(callback);
  return {};
}

void ServiceFade::SetAlpha(float target_alpha) {
  ServiceFade* fade = Agent();
  if (!fade) return;
  // The interrupted job's callback runs here, before the new alpha is set. SetAlpha itself tells
  // no receiver and leaves the object's active state as it was.
  InterruptJob();
  if (engine::CanvasGroup* group = fade->fade_group_.Get()) group->SetAlpha(target_alpha);
}

engine::RoutineHandle ServiceFade::SceneTransition(bool open, engine::Action<> callback, float fade_time) {
  return FadeScreen(open ? 0.0f : 1.0f, fade_time, std::move(callback));
}

void ServiceFade::SceneTransition(bool, engine::Action<>, engine::CanvasGroup*, float) {}

void ServiceFade::ShowLoadingUI() {
  if (ServiceFade* fade = Instance()) {
    for (auto& child : fade->children_) {
      if (child) child->SetActive(true);
    }
  }
}

void ServiceFade::HideLoadingUI() {
  if (ServiceFade* fade = Instance()) {
    for (auto& child : fade->children_) {
      if (child) child->SetActive(false);
    }
  }
}

void ServiceFade::AddReceiver(IFadeCallbackReceiver* receiver) {
  if (!receiver) return;
  auto& list = State().receivers;
  if (std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == receiver; })) return;
  list.emplace_back(receiver);
}

void ServiceFade::RemoveReceiver(IFadeCallbackReceiver* receiver) {
  auto& list = State().receivers;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.Address() == receiver; });
  // One erase is enough because AddReceiver refuses duplicates; an unknown receiver is ignored.
  if (it != list.end()) list.erase(it);
}

void ServiceFade::RemoveReceiversIf(bool (*predicate)(IFadeCallbackReceiver*)) {
  // Entries whose receiver is gone are dropped as well, without being passed to the predicate.
  std::erase_if(State().receivers, [&](const auto& r) {
    IFadeCallbackReceiver* receiver = r.Get();
    return !receiver || predicate(receiver);
  });
}

std::vector<IFadeCallbackReceiver*> ServiceFade::Receivers() {
  std::vector<IFadeCallbackReceiver*> live;
  for (const auto& r : State().receivers) {
    if (IFadeCallbackReceiver* receiver = r.Get()) live.push_back(receiver);
  }
  return live;
}

void ServiceFade::CallEventBeganToGetDark() {
  Notify([](IFadeCallbackReceiver* r) { r->OnScreenBeganToGetDark(); });
}

void ServiceFade::CallEventBecameFullyVisible() {
  Notify([](IFadeCallbackReceiver* r) { r->OnScreenBecameFullyVisible(); });
}

std::shared_ptr<FadeJob> ServiceFade::CurrentJob() { return State().fadeJob; }

void ServiceFade::ForgetJob(const FadeJob* job) {
  // The comparison keeps an ended job from clearing a newer one that has taken its place.
  if (State().fadeJob.get() == job) State().fadeJob.reset();
}

void ServiceFade::InterruptJob() {
  // Taken out of the state first, so a callback that starts another fade from Interrupt does not
  // find and interrupt this job again.
  std::shared_ptr<FadeJob> job = std::exchange(State().fadeJob, nullptr);
  if (!job) return;
  WYNDebugExtensions::Warning(WYNDebug::SceneLoader,
                              "ServieFade \u25ba The current dimming operation is interrupted to start a new one.");
  job->Interrupt();
}

}  // namespace framework
