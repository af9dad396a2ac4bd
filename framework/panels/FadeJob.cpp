/*
 * Moves a canvas group's alpha to its target, one Step per frame from the routine that Start
 * launches. When Step finds nothing left to do, End detaches the job from ServiceFade, hides a
 * cleared fade and runs the callback; Interrupt stops the routine and goes straight to the
 * callback.
 */
#include "framework/panels/FadeJob.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/panels/ServiceFade.h"
#include "framework/timing/RoutineHandler.h"
#include "framework/utils/Utils.h"

namespace framework {

FadeJob::FadeJob(engine::CanvasGroup* group, float targetAlpha, float duration, engine::Action<> onDone)
    : alpha(std::clamp(targetAlpha, 0.0f, 1.0f)), target(group), callback(std::move(onDone)) {
  const float current = group ? group->Alpha() : alpha;
  // From alpha 1 to 0 in 0.5 s this is 2 per second. A null group gives a distance of 0, so the
  // first Step ends the job.
  multiplier = duration == 0.0f ? 0.0f : std::fabs(alpha - current) / duration;
}

engine::RoutineHandle FadeJob::Start() {
  job = RoutineHandler::Start(Run(shared_from_this()));
  if (!job.IsRunning()) job = {};
  return job;
}

engine::Routine FadeJob::Run(std::shared_ptr<FadeJob> self) {
  while (self->Step()) co_await engine::NextFrame{};
}

bool FadeJob::Step() {
  engine::CanvasGroup* group = target.Get();
  if (group && multiplier > 0.0f && group->Alpha() != alpha) {
    const float step = multiplier * engine::Time::UnscaledDeltaTime();
    const float current = group->Alpha();
    // The last step lands exactly on the target, which the inequality test above relies on to end
    // the fade.
    group->SetAlpha(std::fabs(alpha - current) <= step ? alpha : current + (alpha > current ? step : -step));
    return true;
  }
  End();
  return false;
}

void FadeJob::End() {
  ServiceFade::ForgetJob(this);
  job = {};
  if (alpha < 0.01f) {
    if (engine::CanvasGroup* group = target.Get()) group->gameObject()->SetActive(false);
    ServiceFade::CallEventBecameFullyVisible();
  }
  RunCallback();
}

void FadeJob::Interrupt() {
  multiplier = 0.0f;
  engine::RoutineHandle running = std::exchange(job, {});
  RoutineHandler::Stop(running);
  RunCallback();
}

void FadeJob::RunCallback() {
  // Emptied before the call, so the callback cannot run twice, even if it interrupts this job.
  engine::Action<> call = std::exchange(callback, {});
  if (!call) return;
  try {
    call();
  } catch (...) {
    Utils::LogException(std::current_exception(), "Service Fade Callback");
  }
}

}  // namespace framework
