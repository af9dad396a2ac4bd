/*
 * Sends the player to rate the application, through the browser or the Android review flow. Each
 * ending of the Android flow meets in onComplete, so the panel is hidden and the caller's callback
 * runs after a failure too.
 */
#include "economy/store/InAppReview.h"

#include "economy/store/ConstSettings.h"
#include "engine/core/Application.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/panels/WarningPanel.h"
#include "framework/settings/EditorBridge.h"
#include "framework/timing/NextFrameCall.h"

namespace economy {

void InAppReview::OpenBrowser() {
  const std::string link = ConstSettings::GetApplicationMarketURL();
  if (framework::EditorBridge::isEditor) {
    framework::WYNDebugExtensions::Warning(framework::WYNDebug::SceneLoader, "Open URL: " + link);
    return;
  }
  if (link.size() > 1) engine::Application::OpenURL(link);
}

void InAppReview::Launch(std::function<void()> callback) {
  OpenBrowser();
  if (callback) callback();
}

void InAppReviewAndroid::launch() {
  framework::WarningPanel::ShowPleaseWait();
  try {
    platform::AppReviewBridge::launch(shared_from_this());
  } catch (...) {
    framework::WYNDebugExtensions::Exception(framework::WYNDebug::SceneLoader, "Launch In-App review failed",
                                             std::current_exception());
    // A launch that throws takes the same path as a failure the plug-in reports, or the
    // please-wait panel would stay up.
    onFailed();
  }
}

void InAppReviewAndroid::onFailed() {
  framework::NextFrameCall::Add(engine::Action<>(&InAppReview::OpenBrowser));
  onComplete();
}

void InAppReviewAndroid::onComplete() {
  framework::NextFrameCall::Add(engine::Action<>(&framework::WarningPanel::Hide));
  if (callback_) {
    // The queued call holds its own copy, so it does not need this listener to be alive next
    // frame.
    auto callback = callback_;
    framework::NextFrameCall::Add(engine::Action<>([callback] { callback(); }));
  }
}

}  // namespace economy
