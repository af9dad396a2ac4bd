/*
 * Carries a handle from its first Succeed or Fail, which alone counts, to its completion
 * callbacks, and lets Release cut that short. An exception from a callback is logged and does not
 * stop the callbacks after it.
 */
#include "platform/content/ContentHandle.h"

#include "engine/core/Debug.h"

namespace platform {

// Each turn rethrows the error to learn its type, then goes on with the exception nested in it;
// one with nothing nested leaves error null and ends the loop.
std::optional<WebRequestResult> RemoteProviderException::Find(std::exception_ptr error) {
  while (error) {
    try {
      std::rethrow_exception(error);
    } catch (const RemoteProviderException& provider) {
      return provider.Result();
    } catch (const std::exception& other) {
      error = nullptr;
      try {
        std::rethrow_if_nested(other);
      } catch (...) {
        error = std::current_exception();
      }
    } catch (...) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void ContentHandle::Release() {
  if (released_) return;
  released_ = true;
  callbacks_.clear();
  if (auto action = std::move(releaseAction_)) action();
}

void ContentHandle::OnHandleCompleted(std::function<void(ContentHandle&)> callback) {
  if (!callback) return;
  if (IsDone()) {
    if (released_) return;
    try {
      callback(*this);
    } catch (...) {
      engine::Debug::LogException(std::current_exception());
    }
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void ContentHandle::Succeed() {
  if (IsDone()) return;
  status_ = ContentHandleStatus::Succeeded;
  Complete();
}

void ContentHandle::Fail(std::exception_ptr error) {
  if (IsDone()) return;
  status_ = ContentHandleStatus::Failed;
  error_ = std::move(error);
  Complete();
}

void ContentHandle::Complete() {
  Finish();
  // Moved out first, so a callback that calls Release clears the member and not the list being
  // walked.
  auto callbacks = std::move(callbacks_);
  for (auto& callback : callbacks) {
    if (released_) break;
    try {
      callback(*this);
    } catch (...) {
      engine::Debug::LogException(std::current_exception());
    }
  }
}

}  // namespace platform
