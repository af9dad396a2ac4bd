#pragma once
// AdManager: the game's one gate to the rewarded-ad mediation service, a component of
// the persistent systems object (GameContext::AdManager, and Singleton<AdManager>).
//
// When it starts it builds the mediation manager for the first manager identifier of
// PlatformSettings, asks for the service's callbacks on the main thread, initialises
// it and reads the car-unlock cool-down "rewardedAdTime" (written 60 s ahead on the
// first start). A start that throws is logged ("[ADS] Initialization ...") and leaves
// no manager: no ad is ever ready.
//
// Callers (the garage's car unlock, RewardedButton, ShowRewardedOperation, the ride's
// double coins) ask IsRewardReady, call ShowRewarded and follow the three events,
// which always come in one pattern per show:
//   watched to the end:   rewardedSucceded, then rewardedClosed
//   closed before the end: rewardedClosed
//   could not be shown:    rewardedFailed (a close the service sends after it follows)
// The service may report the reward after the close: a close without a reward waits
// m_lateRewardSeconds of real time for it, so the order above still holds. A show the
// service never answers ends as a close m_noAnswerSeconds after the game came back.
// Each event is raised while IsRewardedPlaying is still true; ShowId() names the show
// the events belong to, so a caller can tell its own ad from another's.
//
//   auto* ads = framework::GameContext::AdManager();
//   if (ads && ads->IsRewardReady() && ads->ShowRewarded()) myShow = ads->ShowId();
//
// A completed ad puts the car-unlock cool-down 90 s ahead. Ad-value levels (impression
// depth on Android, lifetime revenue on iOS) are reported once each, upward only.

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "framework/core/Singleton.h"

namespace platform {
class AdMediationManager;
struct AdInfo;
struct MediationConfiguration;
}  // namespace platform

namespace economy {

class AdManager : public framework::Singleton<AdManager> {
 public:
  static constexpr const char* LastNetworkPrefs = "LastActiveNetwork";
  static constexpr const char* RewardedAdTime = "rewardedAdTime";
  static constexpr const char* AdLevelPrefs = "wynAdsManagerAnalytic";
  static constexpr const char* RewardedKindName = "Rewarded";
  // Ticks added to now for the first cool-down and after a completed ad (60 s, 90 s).
  static constexpr std::int64_t FirstCoolDownTicks = 600'000'000;
  static constexpr std::int64_t CompletedCoolDownTicks = 900'000'000;

  float m_lateRewardSeconds = 1.0f;
  float m_noAnswerSeconds = 3.0f;

  engine::Event<> rewardedSucceded;
  engine::Event<> rewardedClosed;
  engine::Event<> rewardedFailed;
  // The revenue of each impression (the attribution adapter follows it).
  engine::Event<double> impressionRevenue;

  // The earliest time at which the garage may offer the next car-unlock ad;
  // DateTime::MinValue until the start read it.
  engine::DateTime rewardedAdTime;

  // Shows the ready rewarded ad; false (nothing raised) when there is none or an ad
  // is still on screen.
  bool ShowRewarded();
  bool IsRewardReady() const;
  bool IsRewardedPlaying() const { return m_isRewardedPlaying; }
  bool IsAdsManagerInitialized() const { return m_isInitialized; }
  // The number of the latest show (0 before the first); the events are about it.
  int ShowId() const { return m_showId; }
  platform::AdMediationManager* manager() const { return m_manager.get(); }

  // The network of an opened ad under "LastActiveNetwork" + "Rewarded", and its
  // ad-value level for the running platform.
  static void SaveOpennedAd(const platform::AdInfo& info);
  // Stores and reports the level when it is above the stored one for the kind.
  static void CollectAdLevel(int newLevel, const std::string& kind);

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  enum class ShowPhase : int { Idle = 0, Showing = 1, ClosePending = 2 };

  void StartAds();
  void ReadCoolDown();
  void OnInitializationCompleted(const platform::MediationConfiguration& configuration);
  void OnRewardedOpening(const platform::AdInfo& info);
  void OnRewardedImpression(const platform::AdInfo& info);
  void OnRewardedCompleted();
  void OnRewardedClosed();
  void OnRewardedFailed(const std::string& error);
  void FinishClose();

  std::shared_ptr<platform::AdMediationManager> m_manager;
  bool m_isRewardedPlaying = false;
  bool m_isInitialized = false;
  ShowPhase m_phase = ShowPhase::Idle;
  int m_showId = 0;
  bool m_rewarded = false;     // the current show's reward has come
  bool m_closeRaised = true;   // the current show's close has been raised
  float m_waitSince = 0.0f;    // a pending close, or the game back while the ad had not answered
  bool m_awaitingAnswer = false;
};

}  // namespace economy
