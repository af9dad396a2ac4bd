#pragma once
// InAppReview: opens the application's own store page (ConstSettings::
// GetApplicationMarketURL) for a rating, in the system browser.
// InAppReviewAndroid: the same through the maker's Android review plug-in, whose
// listener callbacks arrive on the plug-in's thread and only queue work for the main
// thread (NextFrameCall); a failure falls back to the store page.

#include <functional>
#include <memory>

#include "platform/store/AppReviewBridge.h"

namespace economy {

class InAppReview {
 public:
  // Opens the store page when its link is longer than 1 character.
  static void OpenBrowser();
  // OpenBrowser, then the callback when set.
  static void Launch(std::function<void()> callback);
};

class InAppReviewAndroid : public platform::AppReviewListener,
                           public std::enable_shared_from_this<InAppReviewAndroid> {
 public:
  explicit InAppReviewAndroid(std::function<void()> callback) : callback_(std::move(callback)) {}

  // Shows the please-wait panel and starts the plug-in's review flow (made with
  // std::make_shared).
  void launch();
  void onFailed() override;
  void onComplete() override;

 private:
  std::function<void()> callback_;
};

}  // namespace economy
