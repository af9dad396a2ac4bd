/*
 * Drives the notification manager through whole game starts, with the clock, the permission answer
 * and the ad manager's start under the test's control. A `GameRun` is one start; runs made one
 * after another on the same folder share preferences, scheduled notifications and reported events.
 * What is sent is held back until the set-up has finished and permission is given, and only then
 * reaches `LocalNotifications`. Because these steps take frames, the tests step the engine between
 * sending and checking. A run must end before the next one opens its folder.
 */
#include "economy/notifications/GameNotificationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/ads/AdManager.h"
#include "economy/analytics/AnalyticsServiceSink.h"
#include "economy/notifications/AndroidNotificationPlatform.h"
#include "economy/notifications/IncompleteFirstRaceNotification.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/TestEngine.h"
#include "framework/context/GameContext.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "platform/PlatformSettings.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/notifications/LocalNotifications.h"

namespace economy {
namespace {

using platform::LocalNotifications;
using platform::NotificationPermission;

// One run of the game on a data folder that later runs share.
class GameRun {
 public:
  // Settings, clock and the analytics subscription are in place before any component is made, so
  // nothing starts under other values or reports an event unheard.
  explicit GameRun(const std::filesystem::path& data, bool withAds = false)
      : t(engine::test::TestEngine::Options{.dataPath = data}) {
    engine::DateTime::SetNowOverride(engine::DateTime(2026, 3, 10, 9, 0, 0, engine::DateTimeKind::Utc));
    platform::PlatformSettings settings;
    settings.ads.managerIds = {"test-rewarded-manager"};
    settings.notifications.desktopNotices = false;
    platform::PlatformSettings::Set(settings);
    AnalyticsServiceSink::Subscribe();
    engine::GameObject* systems = engine::GameObject::Create("Systems");
    // Open until the constructor returns, because the context's manager fields are filled in only
    // after the components have been added.
    engine::AwakeBatch batch;
    auto* context = systems->AddComponent<framework::GameContext>();
    // Left unset otherwise, in which case the notification manager has nothing to wait for and
    // makes its platform on the first send.
    if (withAds) context->adManager = systems->AddComponent<AdManager>();
    manager = systems->AddComponent<GameNotificationManager>();
    context->notificationManager = manager;
  }
  // The body runs before the member `t` is destroyed, so the preferences are saved while the
  // engine still exists. The clock override is global and would otherwise carry over into later
  // tests.
  ~GameRun() {
    engine::PlayerPrefs::Save();
    engine::DateTime::SetNowOverride(std::nullopt);
  }

  // The menu scene starts: its reminder component runs.
  void StartMenu() {
    engine::GameObject::Create("Reminder")->AddComponent<IncompleteFirstRaceNotification>();
    // Enough frames for the reminder to be sent and the set-up to finish, unless the permission
    // answer or the ad manager is held back.
    t.Step(4);
  }

  // Counts over all runs on the folder and not just this one, which is how a repeated report in a
  // later start would show.
  int PushInfoEvents() const {
    int n = 0;
    for (const auto& e : platform::AnalyticsService::ReadEvents()) n += e.name == "push_info" ? 1 : 0;
    return n;
  }

  engine::test::TestEngine t;
  GameNotificationManager* manager = nullptr;
};

class NotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = std::filesystem::temp_directory_path() /
           ("laneshift-notifications-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an interrupted run would count as an earlier start.
    std::filesystem::remove_all(data);
  }
  void TearDown() override { std::filesystem::remove_all(data); }
  std::filesystem::path data;
};

TEST_F(NotificationTest, TheFirstRaceReminderIsScheduledFiredByTheClockAndCancelledOnceRaced) {
  {
    GameRun run(data);
    run.StartMenu();
    ASSERT_TRUE(run.manager->Initialized());
    const auto scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].channel, "Lns2021_channel");
    EXPECT_EQ(scheduled[0].notification.title, "Your car is ready!");
    EXPECT_EQ(scheduled[0].notification.text, "Play your first race!");
    EXPECT_EQ(scheduled[0].notification.style, platform::NotificationStyle::BigPictureStyle);
    EXPECT_EQ(scheduled[0].notification.bigPicture, "push_1");
    EXPECT_EQ(scheduled[0].notification.summaryText, "Play your first race!");
    // The id is kept in the preferences so that a later start, with a new manager, can still
    // cancel this reminder. The fallback of -1 makes a missing key fail the check.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Lns_First_Race", -1), scheduled[0].id);
    ASSERT_EQ(LocalNotifications::Channels().size(), 1u);
    EXPECT_EQ(LocalNotifications::Channels()[0].group, "Lns2021");
    EXPECT_EQ(LocalNotifications::Channels()[0].importance, platform::NotificationImportance::Default);
    EXPECT_EQ(run.PushInfoEvents(), 1);
  }
  {
    // The next start, still without a ride: the old reminder makes way for a new one.
    GameRun run(data);
    run.StartMenu();
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 1u);
    EXPECT_EQ(run.PushInfoEvents(), 1) << "the same answer is not reported again";
    // A day later the reminder shows.
    engine::DateTime::SetNowOverride(engine::DateTime(2026, 3, 11, 9, 0, 1, engine::DateTimeKind::Utc));
    // The clock stands at 09:00:01 on the day after this run's 09:00:00, one second past the
    // reminder's time, and this frame lets it fire.
    run.t.Step();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    const auto shown = LocalNotifications::ReadShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(*shown[0].Find("title"), platform::EventParameter::Value(std::string("Your car is ready!")));
  }
  {
    // The player has raced: the reminder is cancelled and not scheduled again.
    GameRun run(data);
    run.StartMenu();
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 1u);
    // This key is what tells the reminder component that the player has raced. The second
    // `StartMenu` acts as a return to the menu within the same run, and it must remove both the
    // scheduled reminder and its stored id.
    engine::PlayerPrefs::SetInt("steeringType", 1);
    run.StartMenu();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Lns_First_Race"));
  }
}

TEST_F(NotificationTest, SendsWaitForThePermissionAndTheSetUpRunsOnce) {
  GameRun run(data);
  // The answer is delayed, so after the first 2 frames everything sent is still cached, and after
  // 6 more it has been scheduled.
  LocalNotifications::SetPermissionAnswer(NotificationPermission::Allowed, 5);
  AndroidGameNotification first;
  first.Id = "Lns_Daily_Reward";
  first.Title = "old";
  // Must lie ahead of the fixed clock, or the notification would be due at once and not stay
  // scheduled.
  first.FireTime = engine::DateTime::Now().AddDays(1);
  run.manager->SendNotification(first);
  INotificationPlatform* platform = run.manager->Platform();
  ASSERT_NE(platform, nullptr) << "without an ad manager the platform is made at once";
  // The copy keeps the id, so it replaces the first notification in the cache: three sends leave
  // one entry, with the latest title.
  AndroidGameNotification second = first;
  second.Title = "new";
  run.manager->SendNotification(second);
  run.t.Step(2);
  run.manager->SendNotification(second);
  // The same pointer after further sends shows that the platform was not made again.
  EXPECT_EQ(run.manager->Platform(), platform);
  auto* android = static_cast<AndroidNotificationPlatform*>(platform);
  ASSERT_EQ(android->CachedNotifications().size(), 1u);
  EXPECT_EQ(android->CachedNotifications().begin()->second->Title, "new");
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
  run.t.Step(6);
  ASSERT_TRUE(run.manager->Initialized());
  const auto scheduled = LocalNotifications::Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].notification.title, "new");
  EXPECT_EQ(run.PushInfoEvents(), 1);

  // Cancelling what was never scheduled changes nothing; the game's channel says so.
  framework::WYNDebugExtensions::SetEnabled(framework::WYNDebug::Game, true);
  run.manager->CancelNotification("Lns_Unknown");
  EXPECT_TRUE(run.t.HasLog("Notification with Lns_Unknown not found."));
  run.manager->CancelAllNotifications();
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}

TEST_F(NotificationTest, ADeniedPermissionKeepsNotificationsCachedAndIsReportedOnce) {
  for (int start = 0; start < 2; ++start) {
    GameRun run(data);
    LocalNotifications::SetPermissionAnswer(NotificationPermission::Denied);
    run.StartMenu();
    ASSERT_TRUE(run.manager->Initialized());
    EXPECT_FALSE(run.manager->Platform()->IsNotificationAllowed());
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    // The set-up counts as finished even when permission is denied; the reminder stays in the
    // cache and is neither scheduled nor dropped.
    EXPECT_EQ(static_cast<AndroidNotificationPlatform*>(run.manager->Platform())->CachedNotifications().size(), 1u);
    EXPECT_EQ(run.PushInfoEvents(), 1) << "start " << start << ": reported on the first start only";
    // The answer is stored across starts, so the second start can tell that it has not changed and
    // reports nothing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NotificationServiceStatus"), 2);
  }
}

TEST_F(NotificationTest, TheSetUpWaitsForTheAdManagerAndKeepsWhatWasSentMeanwhile) {
  GameRun run(data, true);
  // Set before the first frame, in which the ad manager starts, so that its initialization stays
  // pending until the test completes it.
  platform::AdMediation::SetInitBehaviour(platform::InitBehaviour::CompleteLater);
  run.t.Step();  // the ad manager starts
  run.StartMenu();
  // With no platform yet, the manager itself has to hold the reminder and hand it on once the ad
  // manager is ready.
  EXPECT_EQ(run.manager->Platform(), nullptr);
  EXPECT_FALSE(run.manager->Initialized());
  platform::AdMediation::CompletePendingInitializations();
  run.t.Step(5);
  ASSERT_TRUE(run.manager->Initialized());
  EXPECT_EQ(LocalNotifications::Scheduled().size(), 1u) << "the reminder sent before the set-up is scheduled";
}

}  // namespace
}  // namespace economy
