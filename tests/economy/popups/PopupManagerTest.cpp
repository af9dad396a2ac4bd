// The menu's announcement popups: once a day each by the day of the month, one after
// another, a template that does not load skipped with its day marked, and an
// unreadable record of days started afresh.

#include <gtest/gtest.h>

#include <string>

#include "economy/popups/PopupManager.h"
#include "economy/popups/SoonPopup.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"

namespace economy {
namespace {

using engine::DateTime;

// Fixes the clock for each test at 31 January 2026, 10:00, with no offset from UTC, so a day
// marked without moving the clock is stored as 31. The clock and the data source are set through
// static calls and not through t, so the destructor takes them back for the tests that follow.
class PopupManagerTest : public ::testing::Test {
 protected:
  PopupManagerTest() {
    engine::DateTime::SetLocalOffsetOverride(engine::TimeSpan::Zero);
    SetNow(DateTime(2026, 1, 31, 10, 0, 0));
  }
  ~PopupManagerTest() override {
    engine::Resources::UnmountDataSource("popups-test");
    engine::DateTime::SetNowOverride(std::nullopt);
    engine::DateTime::SetLocalOffsetOverride(std::nullopt);
  }
  static void SetNow(DateTime now) { engine::DateTime::SetNowOverride(now); }
  // The popups' data the catalogue serves this run.
  static void Serve(const std::string& json) {
    // Captures json by value because the source is called after Serve has returned. Files with
    // another name get nullopt, so this source has nothing for them. The tests mount it before
    // Start, which loads the data.
    engine::Resources::MountDataSource("popups-test", [json](const std::string& file) -> std::optional<std::string> {
      if (file == "PopupData.json") return json;
      return std::nullopt;
    });
  }
  // Creates a new object at each call and steps until its data is loaded. A test that starts a
  // second manager destroys the first and steps once before it.
  PopupManager* Start() {
    PopupManager* manager = engine::GameObject::Create("Popups")->AddComponent<PopupManager>();
    t.StepUntil([manager] { return manager->IsLoaded(); }, 100);
    return manager;
  }

  engine::test::TestEngine t;
};

TEST_F(PopupManagerTest, EachPopupOnceADayByTheDayOfTheMonth) {
  PopupManager* manager = Start();
  ASSERT_TRUE(manager->popupData().has_value()) << "the shipped data";
  // Asking also marks the day: the first call answers true and stores 31, which is why the second
  // is refused.
  EXPECT_TRUE(manager->CanShowPopupWithId(7));
  EXPECT_FALSE(manager->CanShowPopupWithId(7)) << "the same day";
  EXPECT_EQ(engine::PlayerPrefs::GetString(PopupManager::lastPopupDay), R"({"data":[{"id":7,"previousDay":31}]})");

  // Only the number of the day is compared, not the month. 31 March equals the 31 stored in
  // January and is refused; 1 April differs from 31, 2 April differs from 1, and 23:00 on 2 April
  // meets the stored 2. The rows need this order, since an allowed one overwrites the stored day.
  struct Case {
    DateTime now;
    bool allowed;
  } cases[] = {{DateTime(2026, 3, 31, 9, 0, 0), false}, {DateTime(2026, 4, 1, 9, 0, 0), true},
               {DateTime(2026, 4, 2, 9, 0, 0), true}, {DateTime(2026, 4, 2, 23, 0, 0), false}};
  for (const Case& c : cases) {
    SetNow(c.now);
    EXPECT_EQ(manager->CanShowPopupWithId(7), c.allowed) << c.now.ToString("yyyy-MM-dd HH:mm");
  }

  // The next run reads the days back.
  engine::Object::Destroy(manager->gameObject());
  // The clock still stands at 2 April, so the new manager can refuse only by the day 2 that the
  // first one stored.
  t.Step();
  manager = Start();
  EXPECT_FALSE(manager->CanShowPopupWithId(7));
}

TEST_F(PopupManagerTest, AnUnreadableRecordOfDaysStartsAfresh) {
  // One text for each level at which reading can go wrong: no JSON at all, data that is no list,
  // and an entry that is no object.
  for (const char* stored : {"not json", R"({"data":7})", R"({"data":[5]})"}) {
    SCOPED_TRACE(stored);
    engine::PlayerPrefs::SetString(PopupManager::lastPopupDay, stored);
    PopupManager* manager = Start();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PopupManager::lastPopupDay));
    EXPECT_TRUE(t.HasLog("the popups' days are unreadable", engine::LogType::Log));
    // With the bad record deleted, id 1 counts as not shown yet.
    EXPECT_TRUE(manager->CanShowPopupWithId(1));
    engine::Object::Destroy(manager->gameObject());
    t.Step();
  }
}

TEST_F(PopupManagerTest, PopupsShowOneAfterAnotherAndAMissingTemplateIsSkipped) {
  Serve(R"({"popupData":[{"id":1,"templateReference":"Popups/SoonRoads","startDelay":0.5,"showDuration":2},
                         {"id":2,"templateReference":"Popups/Missing","startDelay":0,"showDuration":1},
                         {"id":3,"templateReference":"Popups/SoonRoads","startDelay":0,"showDuration":1}]})");
  PopupManager* manager = Start();
  manager->TryShowPopups();
  // By the served times popup 1 shows from 0.5 to 2.5 seconds and popup 3 for one second after it.
  // The checks fall at 0.25, 0.75, 2.75 and 4.25 seconds, each clear of a change.
  t.StepSeconds(0.25);
  auto visible = [] {
    int n = 0;
    // Counts enabled canvases and not objects, so a popup that exists but is hidden adds nothing.
    for (SoonPopup* popup : engine::Object::FindObjectsOfType<SoonPopup>()) n += popup->canvas->Enabled() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(visible(), 0) << "the start delay";
  t.StepSeconds(0.5);
  EXPECT_EQ(visible(), 1);
  t.StepSeconds(2.0);
  EXPECT_EQ(visible(), 1) << "the third, after the first hid; never two together";
  t.StepSeconds(1.5);
  EXPECT_EQ(visible(), 0);
  EXPECT_FALSE(manager->IsShowing());
  EXPECT_EQ(engine::PlayerPrefs::GetString(PopupManager::lastPopupDay),
            R"({"data":[{"id":1,"previousDay":31},{"id":2,"previousDay":31},{"id":3,"previousDay":31}]})")
      << "the missing one's day is marked too";

  // The same day: nothing again.
  manager->TryShowPopups();
  // All three ids carry day 31 and the clock has not moved.
  t.StepSeconds(1.0);
  EXPECT_EQ(visible(), 0);
}

TEST_F(PopupManagerTest, AnEmptyListForgetsTheDaysAndShowsNothing) {
  // This record is readable, so its deletion below comes from the empty list and not from a
  // reading error.
  engine::PlayerPrefs::SetString(PopupManager::lastPopupDay, R"({"data":[{"id":1,"previousDay":3}]})");
  Serve(R"({"popupData":[]})");
  PopupManager* manager = Start();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(PopupManager::lastPopupDay));
  manager->TryShowPopups();
  EXPECT_FALSE(manager->IsShowing());
}

}  // namespace
}  // namespace economy
