// The daily login reward in the menu's start-up queue: the first run, the round of
// five gifts, the day rule by the full date, the tiles, a damaged record, and a gift
// that pays only once.

#include <gtest/gtest.h>

#include <string>

#include "economy/notifications/GameNotificationManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/PlatformSettings.h"
#include "platform/notifications/LocalNotifications.h"
#include "quests/dailyreward/DailyRewarded.h"
#include "quests/dailyreward/DailyRewardedSelector.h"
#include "quests/ui/QuestPictures.h"
#include "tests/garage/menu/MenuTestScene.h"

namespace quests {
namespace {

using engine::DateTime;

// The tests write and compare the raw JSON under this key, so a change of its field names or their
// order shows up here.
constexpr const char* kKey = "dailyRewardData";

// Runs the dialog inside a whole menu scene. A test sets the clock and the stored record first,
// then calls StartMenu, which loads the menu and refreshes dialog, and then Collect.
class DailyRewardedTest : public ::testing::Test {
 protected:
  DailyRewardedTest() {
    engine::DateTime::SetLocalOffsetOverride(engine::TimeSpan::Zero);
    SetNow(DateTime(2026, 3, 5, 9, 0, 0));
    menu.UseRemoteConfig(R"({"DAILY_REWARD_ANDROID":true})");
  }
  // The overrides are static and would otherwise carry the March 2026 clock into later tests.
  ~DailyRewardedTest() override {
    engine::DateTime::SetNowOverride(std::nullopt);
    engine::DateTime::SetLocalOffsetOverride(std::nullopt);
  }
  static void SetNow(DateTime now) { engine::DateTime::SetNowOverride(now); }

  // A menu start; true when the gift is offered.
  bool StartMenu() {
    // Each call loads the menu again, so dialog has to be fetched anew; a pointer kept from an
    // earlier start must not be used. False means that the canvas is off or the main menu is
    // shown, which is why some tests also check these two apart.
    menu.Load();
    dialog = menu.Menu()->m_dailyRewarded.Get();
    return dialog->m_rootCanvas->Enabled() && !menu.Menu()->IsMainMenuShown();
  }
  // Fires the button's click event directly, with no pointer involved, so a test can press again
  // even after the dialog has closed.
  void Collect() {
    engine::GameObject::Find("DailyRewarded")
        ->transform()
        ->Find("Canvas/Panel/CollectButton")
        ->gameObject()
        ->GetComponent<engine::Button>()
        ->onClick.Invoke();
  }
  int Coins() {
    int coins = 0;
    framework::GameContext::CurrencyManager()->GetCurrency(economy::CurrencyType::Coins, coins);
    return coins;
  }

  garage::test::MenuTestScene menu;
  DailyRewarded* dialog = nullptr;
};

// With no record stored, the first start on 5 March writes 4 March and offers nothing. The next
// start, still on 5 March, finds a different day and offers tile 0, worth 1000.
TEST_F(DailyRewardedTest, TheFirstRunOnlyWritesTheDayBeforeAndTheNextStartOffersTheFirstGift) {
  EXPECT_FALSE(StartMenu());
  EXPECT_EQ(engine::PlayerPrefs::GetString(kKey),
            R"({"dayOfMonth":4,"rewardIndex":0,"adsShownCount":0,"date":"2026-03-04"})");
  menu.StepFor(0.5);
  // Without this flag the loop would pass when no notice with a title was scheduled at all.
  bool scheduled = false;
  for (const auto& notice : platform::LocalNotifications::Scheduled()) {
    if (notice.notification.title.empty()) continue;
    scheduled = true;
    EXPECT_EQ(notice.notification.fireTime, DateTime(2026, 3, 6, 9, 0, 0)) << "a day later";
  }
  EXPECT_TRUE(scheduled) << "the come-back notification";

  ASSERT_TRUE(StartMenu()) << "the same day, the stored day differs";
  const int before = Coins();
  Collect();
  EXPECT_EQ(Coins(), before + 1000);
  EXPECT_FALSE(dialog->m_rootCanvas->Enabled());
  EXPECT_TRUE(menu.Menu()->IsMainMenuShown()) << "the queue went on";
  Collect();
  // Calls the dialog past the button, so the guard against paying twice has to sit in the
  // collecting itself and not only in the button.
  dialog->CollectDailyReward();
  EXPECT_EQ(Coins(), before + 1000) << "a second tap or call pays nothing";

  // A later start that day: nothing offered, nothing written.
  const std::string stored = engine::PlayerPrefs::GetString(kKey);
  // Collecting has stored today's date, so this start differs from the one before it although the
  // clock has not moved.
  EXPECT_FALSE(StartMenu());
  EXPECT_EQ(engine::PlayerPrefs::GetString(kKey), stored);
  EXPECT_FALSE(dialog->m_rootCanvas->Enabled());
}

// The seeded record has no date, so the first start goes by the day of the month, 4 against 5; the
// collect then writes the full date for the following days.
TEST_F(DailyRewardedTest, GiftsGoRoundFiveTilesOneADay) {
  engine::PlayerPrefs::SetString(kKey, R"({"dayOfMonth":4,"rewardIndex":0,"adsShownCount":0})");
  // The sixth gift has index 5, which wraps round five tiles to tile 0 and pays 1000 again.
  const int expected[] = {1000, 5000, 10000, 25000, 50000, 1000};
  for (int day = 0; day < 6; ++day) {
    SCOPED_TRACE(day);
    SetNow(DateTime(2026, 3, 5 + day, 12, 0, 0));
    ASSERT_TRUE(StartMenu());
    const int before = Coins();
    Collect();
    EXPECT_EQ(Coins(), before + expected[day]);
  }
  // The stored index keeps growing and is wrapped only to pick a tile: after six gifts it is 6,
  // not 1.
  EXPECT_EQ(dialog->data().rewardIndex, 6);
  EXPECT_EQ(engine::PlayerPrefs::GetString(kKey),
            R"({"dayOfMonth":10,"rewardIndex":6,"adsShownCount":0,"date":"2026-03-10"})");
}

// A record with a date is compared by that date, so 5 March and 5 April differ. One without it has
// only the day number, so 5 April looks like the same day and only the 6th brings a gift.
TEST_F(DailyRewardedTest, TheDayIsToldByTheFullDateAndOlderRecordsByTheDayOfTheMonth) {
  struct Case {
    const char* name;
    const char* stored;
    DateTime now;
    bool offered;
  } cases[] = {
      {"a month later, same day", R"({"dayOfMonth":5,"rewardIndex":1,"adsShownCount":0,"date":"2026-03-05"})",
       DateTime(2026, 4, 5, 9, 0, 0), true},
      {"the same date", R"({"dayOfMonth":5,"rewardIndex":1,"adsShownCount":0,"date":"2026-03-05"})",
       DateTime(2026, 3, 5, 23, 0, 0), false},
      {"an older record, same day of the month", R"({"dayOfMonth":5,"rewardIndex":1,"adsShownCount":0})",
       DateTime(2026, 4, 5, 9, 0, 0), false},
      {"an older record, the next day", R"({"dayOfMonth":5,"rewardIndex":1,"adsShownCount":0})",
       DateTime(2026, 4, 6, 9, 0, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the record before the menu loads, so the gift collected in one case
    // does not affect the next.
    engine::PlayerPrefs::SetString(kKey, c.stored);
    SetNow(c.now);
    EXPECT_EQ(StartMenu(), c.offered);
    if (c.offered) {
      EXPECT_EQ(dialog->data().TileIndex(), 1);
      Collect();
      EXPECT_EQ(dialog->data().dayOfMonth, c.now.Day()) << "the day of the month is still written";
    }
  }
}

// With index 3, tiles 0 to 2 are passed, tile 3 is today's and tile 4 is still to come; the last
// two both keep full alpha.
TEST_F(DailyRewardedTest, PassedTilesAreVeiledAndTheButtonStandsUnderTodaysTile) {
  engine::PlayerPrefs::SetString(kKey, R"({"dayOfMonth":1,"rewardIndex":3,"adsShownCount":2})");
  ASSERT_TRUE(StartMenu());
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    DailyRewardedSelector* tile = dialog->m_rewardDayImage[i].Get();
    const bool passed = i < 3;
    EXPECT_EQ(tile->fadeImage->ActiveSelf(), passed);
    EXPECT_FLOAT_EQ(tile->canvasGroup->Alpha(), passed ? 0.2f : 1.0f);
    if (passed) EXPECT_EQ(tile->targetGraphic->sprite(), QuestPictures::Load(QuestPictures::kTilePassed));
  }
  EXPECT_EQ(dialog->m_rewardDayImage[3]->targetGraphic->sprite(), QuestPictures::Load(QuestPictures::kTileActive));
  const float x = dialog->m_rewardDayImage[3]->GetComponent<engine::RectTransform>()->AnchoredPosition().x;
  // Only the horizontal position is compared, since the button sits below the tile.
  EXPECT_FLOAT_EQ(dialog->m_collectButton->AnchoredPosition().x, x);
  const int before = Coins();
  Collect();
  EXPECT_EQ(Coins(), before + 25000);
}

// The three records fail at different depths: no JSON at all, JSON that is not an object, and an
// object whose field has the wrong type. Unlike a missing record, which offers nothing on the
// first start, a damaged one gives the first gift at once.
TEST_F(DailyRewardedTest, ADamagedRecordIsLoggedAndTheRoundStartsAgainToday) {
  for (const char* stored : {"not json", "[1,2]", R"({"dayOfMonth":"five"})"}) {
    SCOPED_TRACE(stored);
    engine::PlayerPrefs::SetString(kKey, stored);
    ASSERT_TRUE(StartMenu());
    EXPECT_TRUE(menu.engine.HasLog("the stored daily reward record is unreadable", engine::LogType::Error));
    EXPECT_EQ(dialog->data().TileIndex(), 0);
    const int before = Coins();
    Collect();
    EXPECT_EQ(Coins(), before + 1000);
  }
}

// Uses its own scene whose config lacks the key, so a missing switch counts as off. The absent
// record tells this apart from a first run, which also shows the main menu but writes the day
// before.
TEST_F(DailyRewardedTest, TheSwitchOffShowsNothingAndWritesNothing) {
  garage::test::MenuTestScene off;
  off.UseRemoteConfig(R"({})");
  off.Load();
  EXPECT_TRUE(off.Menu()->IsMainMenuShown());
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(kKey));
}

}  // namespace
}  // namespace quests
