#pragma once
// AppReviewBridge: the maker's Android in-app review plug-in as the game reaches it,
// the class "com.raveradedu.review.AppReviewBridge" with its static method "launch",
// calling back a listener of "com.raveradedu.review.AppReviewListener" on a thread of
// its own. Here no store review flow exists: the plug-in answers as a test tells it.

#include <memory>

namespace platform {

class AppReviewListener {
 public:
  virtual ~AppReviewListener() = default;
  virtual void onFailed() = 0;
  virtual void onComplete() = 0;
};

enum class ReviewAnswer : int {
  Complete = 0,  // the review flow ran
  Fail = 1,      // the flow could not run: onFailed
  Missing = 2,   // the plug-in is not in the build: launch throws
};

class AppReviewBridge {
 public:
  static constexpr const char* ClassName = "com.raveradedu.review.AppReviewBridge";
  static constexpr const char* ListenerName = "com.raveradedu.review.AppReviewListener";

  // Calls the listener back on the plug-in's thread; throws std::runtime_error when the
  // plug-in is missing.
  static void launch(std::shared_ptr<AppReviewListener> listener);

  static void SetAnswer(ReviewAnswer answer);  // Fail by default: no review flow here
  static int LaunchCount();
};

}  // namespace platform
