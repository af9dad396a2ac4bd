#pragma once
// AsyncOperation: progress of work that completes over several frames (scene loads
// and unloads, downloads). Routines can co_await a std::shared_ptr<AsyncOperation>.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }

  // Scene loads stop at progress 0.9 until activation is allowed.
  bool AllowSceneActivation() const { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
  int Priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }

  // Called once when the operation is done; a callback added after completion runs at once.
  void OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done_) {
      Run(callback);
    } else {
      completed_.push_back(std::move(callback));
    }
  }

  // For the modules that drive an operation.
  void SetProgress(float progress) { progress_ = progress; }
  void Finish() {
    if (done_) return;
    progress_ = 1.0f;
    done_ = true;
    auto callbacks = std::move(completed_);
    for (auto& c : callbacks) Run(c);
  }

 private:
  void Run(const std::function<void(AsyncOperation&)>& callback) {
    try {
      if (callback) callback(*this);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }

  float progress_ = 0.0f;
  bool done_ = false;
  bool allowSceneActivation_ = true;
  int priority_ = 0;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
