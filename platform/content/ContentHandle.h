#pragma once
// ContentHandle: one operation of the remote content catalogue (initialising, a
// catalogue check or update, a download, an instantiation, a size). It completes over
// later frames with status Succeeded or Failed; a failed one carries the exception that
// says why, whose chain of nested exceptions may hold a RemoteProviderException with the
// web request's result. A handle the catalogue does not release by itself stays valid
// until Release. Main thread only.

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace platform {

enum class ContentHandleStatus : int { None = 0, Succeeded = 1, Failed = 2 };

// What a failed web request of the catalogue said.
struct WebRequestResult {
  std::string error;
  long long responseCode = 0;
  std::string url;
};

// A download that failed at the content server: carries the request's result.
class RemoteProviderException : public std::runtime_error {
 public:
  explicit RemoteProviderException(WebRequestResult result)
      : std::runtime_error("RemoteProviderException : " + result.error + " (" + std::to_string(result.responseCode) +
                           ") " + result.url),
        result_(std::move(result)) {}
  const WebRequestResult& Result() const { return result_; }
  // The request result of the first RemoteProviderException in the error and its
  // nested exceptions, in that order; none when there is none.
  static std::optional<WebRequestResult> Find(std::exception_ptr error);

 private:
  WebRequestResult result_;
};

class ContentHandle : public engine::AsyncOperation {
 public:
  ContentHandleStatus Status() const { return status_; }
  std::exception_ptr OperationException() const { return error_; }
  // The catalogue's own share of the work done (0..1).
  virtual float PercentComplete() const { return Progress(); }
  bool IsValid() const { return !released_; }
  // Lets the handle go: its completion callbacks no longer run, and the catalogue
  // forgets it.
  void Release();

  // Raised once with the handle when it completes (also when it fails).
  void OnHandleCompleted(std::function<void(ContentHandle&)> callback);
  void RemoveCompletedCallbacks() { callbacks_.clear(); }

  // For the catalogue.
  void Succeed();
  void Fail(std::exception_ptr error);
  void SetReleaseAction(std::function<void()> action) { releaseAction_ = std::move(action); }

 private:
  void Complete();

  ContentHandleStatus status_ = ContentHandleStatus::None;
  std::exception_ptr error_;
  bool released_ = false;
  std::vector<std::function<void(ContentHandle&)>> callbacks_;
  std::function<void()> releaseAction_;
};

// A handle with a value: none until it has succeeded, and none after a failure.
template <typename T>
class ContentResultHandle : public ContentHandle {
 public:
  const std::optional<T>& Result() const { return result_; }
  void SetResult(T value) { result_ = std::move(value); }

 private:
  std::optional<T> result_;
};

}  // namespace platform
