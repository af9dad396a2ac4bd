/*
 * Answers a review request with a preset outcome, on a plug-in thread rather than the caller's.
 * The answer and the launch count live in per-run engine state.
 */
#include "platform/store/AppReviewBridge.h"

#include <atomic>
#include <stdexcept>

#include "engine/core/RunState.h"
#include "platform/store/PluginThread.h"

namespace platform {
namespace {

struct ReviewState {
  ReviewAnswer answer = ReviewAnswer::Fail;
  int launches = 0;
};

ReviewState& State() { return engine::RunState<ReviewState>(); }

}  // namespace

void AppReviewBridge::launch(std::shared_ptr<AppReviewListener> listener) {
  ReviewState& s = State();
  if (s.answer == ReviewAnswer::Missing) throw std::runtime_error(std::string(ClassName) + " is not in this build");
  s.launches += 1;
  // Copied before the thread starts, so a later SetAnswer cannot change a launch already made and
  // the thread does not touch the shared state.
  const ReviewAnswer answer = s.answer;
  PluginThread::Run([listener = std::move(listener), answer] {
    if (answer == ReviewAnswer::Fail) {
      listener->onFailed();
    } else {
      listener->onComplete();
    }
  });
}

void AppReviewBridge::SetAnswer(ReviewAnswer answer) { State().answer = answer; }
int AppReviewBridge::LaunchCount() { return State().launches; }

}  // namespace platform
