/*
 * Plays scripted rewarded shows against the ad manager and checks what its callers, the game's
 * pause state, the stored cool-down and analytics see of them. The fixture tests share one path:
 * set the service's behaviour, call StartAds, queue an outcome with ScriptNextShow, start the show
 * through the manager, an operation or a button, then let FinishShow step past late rewards and
 * silent ads before results are read. The AdManagerStartTest tables build an engine for each row
 * instead, because their rows depend on which preferences exist beforehand.
 */
#include "economy/ads/AdManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "economy/ads/ShowRewardedOperation.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "platform/analytics/AnalyticsService.h"
#include "tests/economy/ads/AdsFixture.h"

namespace economy::test {
namespace {

using engine::PlayerPrefs;
using platform::AdMediation;
using platform::ShowOutcome;

class AdManagerTest : public AdsFixture {};

// Every outcome the mediation service can give, through the manager's events, one
// ShowRewardedOperation and one RewardedButton (each on its own show).
TEST_F(AdManagerTest, EveryScriptedOutcomeAsTheCallersSeeIt) {
  // One outcome with what each kind of caller should see of it. In the events, S is a success, C a
  // close and F a failure. Payment and the moved cool-down go with S, while hiding the button goes
  // with C: "F" leaves it visible, "FC" hides it. A reward that arrives after the close is still
  // expected as "SC", and a show that never answers counts as a plain close.
  struct Case {
    const char* name;
    ShowOutcome outcome;
    const char* events;    // of the ad manager
    const char* callback;  // of the operation: "succeed", "failed", "cancel"
    int paid;              // by the button
    bool buttonHidden;
    bool coolDownMoved;    // to 90 s ahead
  } cases[] = {
      {"watched then closed", ShowOutcome::WatchedThenClosed, "SC", "succeed", 1, true, true},
      {"closed early", ShowOutcome::ClosedEarly, "C", "cancel", 0, true, false},
      {"failed to show", ShowOutcome::FailedToShow, "F", "failed", 0, false, false},
      {"failed then closed", ShowOutcome::FailedThenClosed, "FC", "failed", 0, true, false},
      {"closed then completed", ShowOutcome::ClosedThenCompleted, "SC", "succeed", 1, true, true},
      {"no callback", ShowOutcome::NoCallback, "C", "cancel", 0, true, false},
  };
  AdManager* ads = StartAds();
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(ads->IsAdsManagerInitialized());
  Record(ads);
  ShowRewardedOperation operation;
  int paid = 0;
  RewardedButton* button = AddButton("DoubleCoins", &paid);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Through the operation.
    events.clear();
    // Starting the manager, or an earlier row, may have stored the time already. With the key
    // gone, HasKey below tells whether this show wrote it.
    PlayerPrefs::DeleteKey(AdManager::RewardedAdTime);
    AdMediation::ScriptNextShow({c.outcome, 0.5});
    // The callbacks append instead of assigning, so a second answer would show up as
    // "failedcancel". The "FC" row needs this: its close must not add a cancel after the failure.
    std::string callback;
    operation.ShowRewarded([&] { callback += "succeed"; }, [&] { callback += "failed"; }, [&] { callback += "cancel"; });
    FinishShow(ads);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(callback, c.callback);
    EXPECT_FALSE(ads->IsRewardedPlaying());
    EXPECT_EQ(PlayerPrefs::HasKey(AdManager::RewardedAdTime), c.coolDownMoved);
    if (c.coolDownMoved) {
      const double ahead = (ads->rewardedAdTime - engine::DateTime::Now()).TotalSeconds();
      // FinishShow keeps stepping after the reward has moved the time, hence the wide tolerance.
      EXPECT_NEAR(ahead, 90.0, 5.0);
    }

    // Through the button.
    paid = 0;
    // A close in the row before has hidden the button, so it has to be active again before the
    // tap.
    button->gameObject()->SetActive(true);
    AdMediation::ScriptNextShow({c.outcome, 0.5});
    button->Button()->onClick.Invoke();
    FinishShow(ads);
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(!button->gameObject()->ActiveSelf(), c.buttonHidden);
  }
  // Six rows with two shows each queue twelve scripts. One left over would mean a start was
  // refused, and the later shows would then have played the wrong outcome.
  EXPECT_EQ(AdMediation::ScriptedShowsLeft(), 0);
}

TEST_F(AdManagerTest, TheGameIsPausedAndSilentWhileTheAdShowsAndRunsAgainAfter) {
  AdManager* ads = StartAds();
  AdMediation::ScriptNextShow({ShowOutcome::WatchedThenClosed, 1.0});
  ASSERT_TRUE(ads->ShowRewarded());
  // The pause, the silence and the lost focus are looked at one frame after the start, once the ad
  // is on screen.
  t.Step();
  EXPECT_TRUE(AdMediation::IsShowingAd());
  EXPECT_TRUE(framework::PauseManager::IsPaused());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_TRUE(engine::AudioListener::Pause());
  EXPECT_FALSE(engine::Application::IsFocused());
  // No script is queued for this call. It has to be refused because the first ad is still showing,
  // not because an outcome is missing.
  EXPECT_FALSE(ads->ShowRewarded()) << "one ad at a time";
  FinishShow(ads);
  EXPECT_FALSE(framework::PauseManager::IsPaused());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(engine::AudioListener::Pause());
  EXPECT_TRUE(engine::Application::IsFocused());

  // A game the player paused stays paused after the ad.
  framework::PauseManager::SetPause(true);
  AdMediation::ScriptNextShow({ShowOutcome::ClosedEarly, 0.5});
  ASSERT_TRUE(ads->ShowRewarded());
  FinishShow(ads);
  // The end of the ad brings back the state from before it and does not simply unpause, so the
  // pause set by hand above survives.
  EXPECT_TRUE(framework::PauseManager::IsPaused());
}

// B is the control here: it is visible and subscribed throughout, yet it must neither pay nor hide
// for a show it did not start.
TEST_F(AdManagerTest, OnlyTheButtonThatStartedTheAdPaysForIt) {
  AdManager* ads = StartAds();
  int paidA = 0, paidB = 0;
  RewardedButton* a = AddButton("A", &paidA);
  RewardedButton* b = AddButton("B", &paidB);
  AdMediation::ScriptNextShow({ShowOutcome::WatchedThenClosed, 0.5});
  a->Button()->onClick.Invoke();
  FinishShow(ads);
  EXPECT_EQ(paidA, 1);
  EXPECT_EQ(paidB, 0);
  EXPECT_FALSE(a->gameObject()->ActiveSelf());
  EXPECT_TRUE(b->gameObject()->ActiveSelf());

  // An ad started elsewhere (the garage) pays no button.
  AdMediation::ScriptNextShow({ShowOutcome::WatchedThenClosed, 0.5});
  ASSERT_TRUE(ads->ShowRewarded());
  FinishShow(ads);
  EXPECT_EQ(paidB, 0);
  EXPECT_TRUE(b->gameObject()->ActiveSelf());

  // No ad ready: the tap does nothing and the button stays.
  AdMediation::SetRewardedFill(false);
  b->Button()->onClick.Invoke();
  t.Step(3);
  // The two shows counted are A's and the one started directly on the manager, so the tap on B
  // added none.
  EXPECT_EQ(AdMediation::ShowCount(), 2);
  EXPECT_TRUE(b->gameObject()->ActiveSelf());
}

TEST_F(AdManagerTest, OperationFailsAtOnceWithoutAManagerOrAReadyAd) {
  // The first request has to come before StartAds, as it checks the case with no manager instance.
  // No frame is stepped between a request and its check, so the failure callback must run inside
  // ShowRewarded itself.
  ShowRewardedOperation operation;
  int failed = 0;
  operation.ShowRewarded({}, [&] { ++failed; }, {});
  EXPECT_EQ(failed, 1) << "no ad manager";
  AdManager* ads = StartAds();
  AdMediation::SetRewardedFill(false);
  operation.ShowRewarded({}, [&] { ++failed; }, {});
  EXPECT_EQ(failed, 2) << "no ad ready";
  EXPECT_FALSE(ads->IsRewardedPlaying());

  // A newer request forgets the callbacks of the one before.
  AdMediation::SetRewardedFill(true);
  std::string seen;
  AdMediation::ScriptNextShow({ShowOutcome::WatchedThenClosed, 0.5});
  operation.ShowRewarded([&] { seen += "first"; }, {}, {});
  // This request comes while the first ad still runs, so it fails at once and has already replaced
  // the first callbacks. When that ad then ends with a reward, nobody is told, and "first" never
  // appears.
  operation.ShowRewarded([&] { seen += "second"; }, [&] { seen += "second failed"; }, {});
  FinishShow(ads);
  EXPECT_EQ(seen, "second failed") << "the ad of the first is on screen, so the second cannot show";
}

// The cool-down is kept as the decimal text of DateTime::ToBinary. A missing key or text that is
// no number gives 60 s from now, while a readable time is taken over as it is, here 30 s ahead.
TEST(AdManagerStartTest, CoolDownIsWrittenOnTheFirstStartAndKeptLater) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    double secondsAhead;
  } cases[] = {
      {"first start", std::nullopt, 60.0},
      {"stored earlier", std::to_string(engine::DateTime::Now().AddSeconds(30).ToBinary()), 30.0},
      {"not a number", std::string("soon"), 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::TestEngine run;
    platform::PlatformSettings settings;
    settings.ads.managerIds = {"test-rewarded-manager"};
    platform::PlatformSettings::Set(settings);
    // The stored time must be in place before the step below, since the manager's start reads it.
    if (c.stored) PlayerPrefs::SetString(AdManager::RewardedAdTime, *c.stored);
    engine::GameObject* systems = engine::GameObject::Create("Systems");
    auto* ads = systems->AddComponent<AdManager>();
    // Adding the component alone sets no time; it holds MinValue until the first step runs Start.
    EXPECT_EQ(ads->rewardedAdTime, engine::DateTime::MinValue);
    run.Step();
    EXPECT_NEAR((ads->rewardedAdTime - engine::DateTime::Now()).TotalSeconds(), c.secondsAhead, 2.0);
  }
}

TEST_F(AdManagerTest, StartThatThrowsOrNeverCompletes) {
  // The behaviour has to be chosen before StartAds, whose steps already run the initialisation.
  // When that throws, the manager component stays usable but refuses shows, and the cool-down is
  // left at MinValue.
  AdMediation::SetInitBehaviour(platform::InitBehaviour::Throw);
  AdManager* ads = StartAds();
  EXPECT_TRUE(t.HasLog("[ADS] Initialization the mediation service did not start", engine::LogType::Error));
  EXPECT_EQ(ads->manager(), nullptr);
  EXPECT_FALSE(ads->IsRewardReady());
  EXPECT_FALSE(ads->ShowRewarded());
  EXPECT_EQ(ads->rewardedAdTime, engine::DateTime::MinValue);
}

TEST_F(AdManagerTest, InitialisationCompletesLaterWithConsentAndAttribution) {
  AdMediation::SetInitBehaviour(platform::InitBehaviour::CompleteLater);
  AdMediation::SetUserConsentStatus(platform::ConsentStatus::Accepted);
  AdManager* ads = StartAds();
  ASSERT_NE(ads->manager(), nullptr);
  EXPECT_TRUE(AdMediation::InvokesEventsOnMainThread());
  // Both options are read while initialisation is still pending, so they have to be set before it
  // completes.
  EXPECT_EQ(ads->manager()->Option("DataProcessingOptions"), "LDU_1_1000");
  EXPECT_EQ(ads->manager()->Option("AdvertiserTrackingEnabled"), "1");
  EXPECT_FALSE(ads->IsAdsManagerInitialized());
  EXPECT_FALSE(ads->IsRewardReady());
  AdMediation::CompletePendingInitializations();
  // Completion reaches the manager with the next frame, so the checks below need this step.
  t.Step();
  EXPECT_TRUE(ads->IsAdsManagerInitialized());
  EXPECT_EQ(AdMediation::GetCcpaStatus(), platform::CcpaStatus::OptInSale);
  EXPECT_TRUE(ads->IsRewardReady());
}

TEST_F(AdManagerTest, OpenedAdsRecordTheirNetworkAndRevenue) {
  AdManager* ads = StartAds();
  AdMediation::ScriptNextShow({ShowOutcome::WatchedThenClosed, 0.5, "creative-7"});
  ASSERT_TRUE(ads->ShowRewarded());
  FinishShow(ads);
  // The name joins the fixture's network with the creative given as the script's third value. The
  // revenue below starts from the fixture's 0.02 per impression.
  EXPECT_EQ(PlayerPrefs::GetString("LastActiveNetworkRewarded"), "TestNetwork(creative-7)");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("UserRevenuePrefs"), 20.0f) << "0.02 x 1000";
  // Other events may be in the list too, so the ad's event is searched by name. The flag keeps the
  // test from passing when the loop finds none.
  bool reported = false;
  for (const auto& e : platform::AnalyticsService::ReadEvents()) {
    if (e.name == AdMediation::ShortName) {
      reported = true;
      EXPECT_EQ(*e.Find("type"), platform::EventParameter::Value(std::string("Rewarded")));
    }
  }
  EXPECT_TRUE(reported);
}

// Android reports levels of impression depth, the iPhone levels of lifetime revenue, and Linux
// neither. The highest level reached is stored and sent if it beats the stored one: depth 95 with
// 50 stored gives 90, while depth 31 with 30 stored reaches no new level and sends nothing.
TEST(AdManagerStartTest, AdValueLevelsAreReportedOnceAndOnlyUpward) {
  struct Case {
    engine::RuntimePlatform platform;
    int storedLevel;
    double lifetimeRevenue;
    int depth;
    const char* key;
    int expectedStored;
    bool reported;
  } cases[] = {
      {engine::RuntimePlatform::Android, 0, 0.0, 29, "wynAdsManagerAnalyticDepthLvl", 0, false},
      {engine::RuntimePlatform::Android, 0, 0.0, 30, "wynAdsManagerAnalyticDepthLvl", 30, true},
      {engine::RuntimePlatform::Android, 30, 0.0, 31, "wynAdsManagerAnalyticDepthLvl", 30, false},
      {engine::RuntimePlatform::Android, 50, 0.0, 95, "wynAdsManagerAnalyticDepthLvl", 90, true},
      {engine::RuntimePlatform::IPhonePlayer, 4500, 0.2, 0, "wynAdsManagerAnalyticRevenueLvl", 4500, false},
      {engine::RuntimePlatform::IPhonePlayer, 4500, 1.3, 0, "wynAdsManagerAnalyticRevenueLvl", 10000, true},
      {engine::RuntimePlatform::IPhonePlayer, 0, 0.05, 0, "wynAdsManagerAnalyticRevenueLvl", 500, true},
      {engine::RuntimePlatform::LinuxPlayer, 0, 5.0, 100, "wynAdsManagerAnalyticDepthLvl", 0, false},
  };
  for (const Case& c : cases) {
    engine::test::TestEngine run;
    engine::Application::SetPlatform(c.platform);
    // Level 0 is tested with the key absent, which GetInt reads back as 0. This relies on the
    // fresh engine of each row.
    if (c.storedLevel > 0) PlayerPrefs::SetInt(c.key, c.storedLevel);
    platform::AdInfo info;
    info.networkName = "TestNetwork";
    info.lifetimeRevenue = c.lifetimeRevenue;
    info.impressionDepth = c.depth;
    AdManager::SaveOpennedAd(info);
    SCOPED_TRACE(testing::Message() << c.key << " depth " << c.depth << " revenue " << c.lifetimeRevenue);
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.expectedStored);
    const auto events = platform::AnalyticsService::ReadEvents();
    // Stops the test on a wrong count, because events[0] is read next.
    ASSERT_EQ(events.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(events[0].name, std::string("WYN_Ad") + (c.platform == engine::RuntimePlatform::Android ? "Depth" : "Revenue") + "Lvl");
      EXPECT_EQ(*events[0].Find("level"), platform::EventParameter::Value(std::int64_t{c.expectedStored}));
    }
  }
}

}  // namespace
}  // namespace economy::test
