/*
 * Carries one rewarded ad at a time from request to close and turns the mediation service's
 * callbacks into the game's own events. StartAds builds the manager and binds the callbacks;
 * ShowRewarded then moves m_phase from Idle to Showing, and a close, a failure or a timeout in
 * Update brings it back. A close that arrives without a reward passes through ClosePending, so a
 * late reward can still be raised first. Beside the shows, the code keeps the cool-down end in
 * PlayerPrefs and records the network and value level of opened ads.
 */
#include "economy/ads/AdManager.h"

#include <charconv>
#include <exception>

#include "economy/analytics/AnalyticsServiceSink.h"
#include "economy/analytics/AttributionAdapter.h"
#include "economy/analytics/PlayerAnalytics.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "platform/PlatformSettings.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/AdMediationManager.h"
#include "platform/analytics/AnalyticsService.h"

namespace economy {
namespace {

using engine::PlayerPrefs;

constexpr const char* Prefix = "[ADS] ";

// A tick is 100 ns, so 600,000,000 ticks put the end 60 s from now. The date is stored as the
// decimal text of its binary form, which ReadStoredCoolDown parses back.
void WriteCoolDown(std::int64_t ticksAhead) {
  const engine::DateTime end = engine::DateTime::Now().AddTicks(ticksAhead);
  PlayerPrefs::SetString(AdManager::RewardedAdTime, std::to_string(end.ToBinary()));
}

// The stored cool-down end, when the text is a date number.
bool ReadStoredCoolDown(engine::DateTime& time) {
  const std::string text = PlayerPrefs::GetString(AdManager::RewardedAdTime);
  std::int64_t binary = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
  // The whole text must be one number that fits 64 bits: "12x" stops before the end and is
  // refused.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  try {
    time = engine::DateTime::FromBinary(binary).ToLocalTime();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// ---- start-up ----

void AdManager::Start() { StartAds(); }

void AdManager::StartAds() {
  // A second call keeps the existing manager, so no callback is bound twice, and only reads the
  // cool-down again.
  if (!m_manager) {
    platform::AdMediation::SetInvokeEventsOnMainThread(true);
    const auto& ids = platform::PlatformSettings::Get().ads.managerIds;
    const bool accepted = platform::AdMediation::UserConsentStatus() == platform::ConsentStatus::Accepted;
    try {
      auto manager = platform::AdMediation::CreateManager(
          ids.empty() ? std::string() : ids.front(),
          {{"DataProcessingOptions", "LDU_1_1000"}, {"AdvertiserTrackingEnabled", accepted ? "1" : "0"}});
      // Bound before Initialize so that a completion raised inside that call is not missed.
      manager->initializationCompleted +=
          engine::Action<const platform::MediationConfiguration&>::Bind(this, &AdManager::OnInitializationCompleted);
      manager->Initialize();
      m_manager = std::move(manager);
    } catch (const std::exception& e) {
      engine::Debug::LogError(engine::Str(Prefix, "Initialization ", e.what()));
      return;
    }
    m_manager->rewardedCompleted += engine::Action<>::Bind(this, &AdManager::OnRewardedCompleted);
    m_manager->rewardedClosed += engine::Action<>::Bind(this, &AdManager::OnRewardedClosed);
    m_manager->rewardedFailed += engine::Action<const std::string&>::Bind(this, &AdManager::OnRewardedFailed);
    m_manager->rewardedOpening += engine::Action<const platform::AdInfo&>::Bind(this, &AdManager::OnRewardedOpening);
    m_manager->rewardedImpression +=
        engine::Action<const platform::AdInfo&>::Bind(this, &AdManager::OnRewardedImpression);
  }
  ReadCoolDown();
}

void AdManager::ReadCoolDown() {
  engine::DateTime stored;
  // A value this game never writes (not a date number) counts as absent.
  if (!ReadStoredCoolDown(stored)) {
    if (PlayerPrefs::HasKey(RewardedAdTime)) {
      engine::Debug::LogWarning(engine::Str(Prefix, "the stored car-unlock cool-down is unreadable; starting afresh"));
    }
    WriteCoolDown(FirstCoolDownTicks);
    ReadStoredCoolDown(stored);
  }
  rewardedAdTime = stored;
}

void AdManager::OnInitializationCompleted(const platform::MediationConfiguration& configuration) {
  (void)configuration;
  if (AttributionAdapter* attribution = AttributionAdapter::Instance()) attribution->InitAttribution(impressionRevenue);
  const bool accepted = platform::AdMediation::UserConsentStatus() == platform::ConsentStatus::Accepted;
  platform::AdMediation::SetCcpaStatus(accepted ? platform::CcpaStatus::OptInSale : platform::CcpaStatus::OptOutSale);
  m_isInitialized = true;
}

// ---- showing ----

bool AdManager::IsRewardReady() const { return m_manager && m_manager->IsRewardedReady(); }

bool AdManager::ShowRewarded() {
  // A ready ad is not enough: while a close is pending the phase is not Idle and a new show is
  // refused, so a late reward cannot be credited to the wrong show.
  if (!IsRewardReady() || m_phase != ShowPhase::Idle) return false;
  // The number and the flags are set before the service is called, so a callback raised inside
  // that call already finds this show's state.
  m_showId += 1;
  m_phase = ShowPhase::Showing;
  m_rewarded = false;
  m_closeRaised = false;
  m_awaitingAnswer = false;
  m_isRewardedPlaying = true;
  m_manager->ShowRewarded();
  return true;
}

void AdManager::OnRewardedOpening(const platform::AdInfo& info) { SaveOpennedAd(info); }

void AdManager::OnRewardedImpression(const platform::AdInfo& info) {
  PlayerAnalytics::SaveAmountOfAdImpression(info.revenue);
  impressionRevenue.Invoke(info.revenue);
}

void AdManager::OnRewardedCompleted() {
  // Only the first reward of a running show counts; a repeat, or one after the show went Idle,
  // would otherwise pay twice or for an ended ad.
  if (m_phase == ShowPhase::Idle || m_rewarded) {
    engine::Debug::LogWarning(engine::Str(Prefix, "a reward came after its ad had ended; it is not paid"));
    return;
  }
  m_rewarded = true;
  WriteCoolDown(CompletedCoolDownTicks);
  platform::AnalyticsService::LogEvent(platform::AdMediation::ShortName,
                                       {platform::EventParameter::Text("type", RewardedKindName)});
  ReadCoolDown();
  rewardedSucceded.Invoke();
  // The close came first and was held back; now that the reward has been raised, it can follow at
  // once.
  if (m_phase == ShowPhase::ClosePending) {
    FinishClose();
  } else {
    m_isRewardedPlaying = false;
  }
}

void AdManager::OnRewardedClosed() {
  // m_closeRaised starts true and is cleared by ShowRewarded, so a close before the first show, or
  // a second close for the same show, is dropped.
  if (m_closeRaised) return;
  if (m_phase == ShowPhase::Idle) {
    // The close the service sends after a failure.
    m_closeRaised = true;
    rewardedClosed.Invoke();
    m_isRewardedPlaying = false;
    return;
  }
  if (m_rewarded) {
    FinishClose();
    return;
  }
  m_phase = ShowPhase::ClosePending;
  m_waitSince = engine::Time::UnscaledTime();
}

void AdManager::OnRewardedFailed(const std::string& error) {
  (void)error;
  // A failure after the show has ended is ignored. Otherwise m_closeRaised stays false, which lets
  // the close that follows a failure through once.
  if (m_phase == ShowPhase::Idle) return;
  m_phase = ShowPhase::Idle;
  m_awaitingAnswer = false;
  rewardedFailed.Invoke();
  m_isRewardedPlaying = false;
}

void AdManager::FinishClose() {
  m_phase = ShowPhase::Idle;
  m_awaitingAnswer = false;
  m_closeRaised = true;
  rewardedClosed.Invoke();
  m_isRewardedPlaying = false;
}

void AdManager::OnApplicationPause(bool paused) {
  if (!paused && m_phase == ShowPhase::Showing && !m_rewarded) {
    m_awaitingAnswer = true;
    m_waitSince = engine::Time::UnscaledTime();
  }
}

void AdManager::Update() {
  // m_waitSince serves both waits, which the phases keep apart. With the default limits, a close
  // at 10.0 s without a reward is raised from 11.0 s on, and a game resumed at 10.0 s without an
  // answer gives up from 13.0 s on.
  const float waited = engine::Time::UnscaledTime() - m_waitSince;
  if (m_phase == ShowPhase::ClosePending && waited >= m_lateRewardSeconds) {
    FinishClose();
  } else if (m_phase == ShowPhase::Showing && m_awaitingAnswer && waited >= m_noAnswerSeconds) {
    engine::Debug::LogWarning(engine::Str(Prefix, "the ad went away without an answer; it counts as closed"));
    FinishClose();
  }
}

// ---- ad-value levels ----

void AdManager::SaveOpennedAd(const platform::AdInfo& info) {
  std::string network = info.networkName;
  if (!info.creativeIdentifier.empty()) network += "(" + info.creativeIdentifier + ")";
  PlayerPrefs::SetString(std::string(LastNetworkPrefs) + RewardedKindName, network);

  int level = 0;
  std::string kind;
  switch (engine::Application::Platform()) {
    case engine::RuntimePlatform::IPhonePlayer: {
      const double r = info.lifetimeRevenue;
      // Each level is its threshold times 10,000 and the highest one reached wins: a revenue of
      // 0.20 gives 1500, and one below 0.05 gives 0, which is not collected.
      level = r >= 1.0 ? 10000 : r >= 0.45 ? 4500 : r >= 0.15 ? 1500 : r >= 0.05 ? 500 : 0;
      kind = "Revenue";
      break;
    }
    case engine::RuntimePlatform::Android: {
      const int d = info.impressionDepth;
      level = d >= 90 ? 90 : d >= 50 ? 50 : d >= 30 ? 30 : 0;
      kind = "Depth";
      break;
    }
    default:
      return;
  }
  if (level > 0) CollectAdLevel(level, kind);
}

void AdManager::CollectAdLevel(int newLevel, const std::string& kind) {
  const std::string key = std::string(AdLevelPrefs) + kind + "Lvl";
  // Levels only rise per kind: after a depth of 55 stored 50, a depth of 60 gives 50 again and
  // reports nothing, while 95 gives 90 and is logged as WYN_AdDepthLvl.
  if (PlayerPrefs::GetInt(key, 0) >= newLevel) return;
  PlayerPrefs::SetInt(key, newLevel);
  AnalyticsServiceSink::Log("WYN_Ad" + kind + "Lvl", FieldTable{{"level", static_cast<std::int32_t>(newLevel)}});
}

}  // namespace economy
