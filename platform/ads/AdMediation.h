#pragma once
// AdMediation: the device's rewarded-ad mediation service. The game builds one
// manager (AdMediationManager) for a manager identifier of PlatformSettings, asks it to
// initialise, and shows rewarded ads through it; the manager reports each ad's opening,
// impression, reward, close or failure through its events.
//
// Callbacks are queued by the service and delivered, in order, on the service's own
// thread unless SetInvokeEventsOnMainThread(true) hands them to the engine's main
// thread (drained once per frame).
//
// While an ad shows it covers the game as a real one does: the application loses its
// focus and is paused (the engine's notices), and gets both back when the ad has gone.
// With a window open the ad is a full-screen panel over the game, with a countdown to
// the reward and a close button; without one (and in a window when a test scripts it)
// the next show follows a scripted outcome.
//
// The service lives from its first use after Engine::Init to Engine::Shutdown, which
// drops undelivered callbacks. Its calls are made on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdInfo.h"

namespace platform {

class AdMediationManager;

class AdMediation {
 public:
  // The service's short name, the name of its events in the analytics service.
  static constexpr const char* ShortName = "AdMediation";

  // Where callbacks run from now on (off: the service's own thread).
  static void SetInvokeEventsOnMainThread(bool mainThread);
  static bool InvokesEventsOnMainThread();

  // The answer of the consent dialog on this device (PlatformSettings, or a test's).
  static ConsentStatus UserConsentStatus();
  static void SetUserConsentStatus(ConsentStatus status);
  static void SetCcpaStatus(CcpaStatus status);
  static CcpaStatus GetCcpaStatus();

  // A manager for the identifier, with network options (name, value). Throws
  // std::runtime_error for an empty identifier, or when a test scripted a failing start.
  static std::shared_ptr<AdMediationManager> CreateManager(const std::string& managerId,
                                                           std::vector<std::pair<std::string, std::string>> options);

  // ---- test controls ----

  // How the next managers' initialisation goes (CompleteNow by default).
  static void SetInitBehaviour(InitBehaviour behaviour);
  // Completes every initialisation held by CompleteLater.
  static void CompletePendingInitializations();
  // Whether a rewarded ad is on offer (PlatformSettings' rewardedFill by default).
  static void SetRewardedFill(bool fill);
  // The outcome of the next show (one show each, in order); without one a headless
  // show is watched to the end and closed, and a windowed one waits for the player.
  static void ScriptNextShow(ScriptedShow show);
  // The scripted shows not used yet.
  static int ScriptedShowsLeft();
  // An ad is on screen at this moment.
  static bool IsShowingAd();
  // Ads shown so far in this run.
  static int ShowCount();
  // The player's taps on the windowed panel, for tests that drive it headless.
  static void PressClose();

  // Queues a callback for delivery (on the chosen thread).
  static void Deliver(std::function<void()> callback);
};

}  // namespace platform
