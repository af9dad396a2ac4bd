/*
 * Runs PlayerProgressService in a test engine and compares what it reads from and writes to
 * PlayerPrefs. Start puts an optional text under PREFS_KEY, then creates and initializes a service
 * whose record the tests read through Progress(). To detect a save, Mark overwrites the stored
 * text with a known word, an event is raised, and SavedOnDisk reopens the store to see whether
 * that word was replaced.
 */
#include "economy/session/PlayerProgressService.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"

namespace economy {
namespace {

class PlayerProgressServiceTest : public ::testing::Test {
 protected:
  // A null text leaves the key unset instead of storing an empty string, so a player without a
  // record can be tested. The text has to be in the store before Initialize, because the tests
  // look at the loaded record as soon as this returns.
  PlayerProgressService* Start(const char* stored) {
    if (stored) engine::PlayerPrefs::SetString(PlayerProgressService::PREFS_KEY, stored);
    auto* service = engine::GameObject::Create("Systems")->AddComponent<PlayerProgressService>();
    service->Initialize();
    return service;
  }
  // Marks the stored text, so a later save shows as a changed text on disk.
  static void Mark() {
    engine::PlayerPrefs::SetString(PlayerProgressService::PREFS_KEY, "marked");
    // Without this save the file would keep its earlier text, and after the reopen SavedOnDisk
    // would report a save that never took place.
    engine::PlayerPrefs::Save();
  }
  bool SavedOnDisk() {
    engine::PlayerPrefs::Close();
    // Opening the file again makes the answer come from disk and not from values held in memory.
    engine::PlayerPrefs::Open(engine.DataPath() / "prefs.db");
    return engine::PlayerPrefs::GetString(PlayerProgressService::PREFS_KEY) != "marked";
  }

  engine::test::TestEngine engine;
};

TEST_F(PlayerProgressServiceTest, LoadsStoredRecordsAndFillsMissingParts) {
  struct Case {
    const char* stored;
    int launches;
    int hunterEntries;
    bool dailyKept;
    int errors;       // one per unreadable part, and one for keeping the text aside
    bool keptAside;   // the stored text did not read whole
  };
  // Unreadable parts are counted one by one. In the fourth row PassData is a string, which gives
  // one error, and keeping the text aside gives the second, while the hunter entry still loads. In
  // the fifth row both DailyQuestsData and HunterParams have the wrong type, so the count is 2 + 1
  // = 3.
  const Case cases[] = {
      {nullptr, 0, 0, false, 0, false},
      {R"({"DailyQuestsData":{"Day":3},"PassData":{"AppLauchCount":3,"DaysLauchCount":2},"CarHunterSE":{"HunterParams":[{"id":1,"collectedKeysCount":2}]}})",
       3, 1, true, 0, false},
      {R"({"PassData":{"AppLauchCount":5}})", 5, 0, false, 0, false},  // an older record without the other parts
      {R"({"PassData":"broken","CarHunterSE":{"HunterParams":[{"id":4,"collectedKeysCount":1}]}})", 0, 1, false, 2, true},
      {R"({"DailyQuestsData":[],"PassData":{"AppLauchCount":2},"CarHunterSE":{"HunterParams":7}})", 2, 0, false, 3, true},
      {"[1,2]", 0, 0, false, 2, true},
      // A count past its field's range keeps the field's default; the rest is read.
      {R"({"PassData":{"AppLauchCount":1e300,"DaysLauchCount":4}})", 0, 0, false, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "<absent>");
    // The rows share one engine. A record, kept-aside copy or error left by the previous row would
    // otherwise be counted in this one.
    engine::PlayerPrefs::DeleteAll();
    engine.ClearLogs();
    auto& progress = Start(c.stored)->Progress();
    EXPECT_EQ(progress.PassData.AppLauchCount, c.launches);
    EXPECT_EQ(progress.CarHunterSE["HunterParams"].size(), static_cast<std::size_t>(c.hunterEntries));
    EXPECT_EQ(progress.DailyQuestsData.Day, c.dailyKept ? 3 : 0);
    EXPECT_EQ(engine.CountLogs(engine::LogType::Error), c.errors);
    EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerProgressService::CorruptCopyKey), c.keptAside ? c.stored : "");
  }
}

TEST_F(PlayerProgressServiceTest, CorruptJsonIsLoggedKeptAsideAndGivesAnEmptyRecord) {
  // The text breaks off inside PassData, so unlike the rows above no part can be read by itself
  // and the whole record falls back to its defaults.
  auto* service = Start(R"({"PassData":{"AppLauchCount":)");
  EXPECT_EQ(service->Progress(), PlayerProgress{});
  EXPECT_TRUE(engine.HasLog("is not valid JSON", engine::LogType::Error));
  EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerProgressService::CorruptCopyKey), R"({"PassData":{"AppLauchCount":)");
}

TEST_F(PlayerProgressServiceTest, SavesOnSceneChangeFocusLossAndQuitOnly) {
  auto* service = Start(nullptr);
  service->Progress().PassData.AppLauchCount = 7;
  engine.Step();

  struct Case {
    const char* what;
    std::function<void()> act;
    bool saves;
  };
  // The rows act in order on one service: focus is lost before it is regained, and quitting comes
  // last.
  const Case cases[] = {
      {"active scene change", [] { engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("Menu")); }, true},
      {"focus loss", [] { engine::Application::SetFocus(false); }, true},
      {"focus regained", [] { engine::Application::SetFocus(true); }, false},
      {"a plain frame", [] {}, false},
      {"quit", [] { engine::Application::Quit(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Mark();
    c.act();
    engine.Step();
    EXPECT_EQ(SavedOnDisk(), c.saves);
  }
  // The text left by the quit row is compared whole, so field names, their order and defaults such
  // as the reward ID of -1 are part of the stored format.
  EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerProgressService::PREFS_KEY),
            R"({"DailyQuestsData":{"_resetDateTime":"01/01/0001 00:00:00","Day":0,"QuestsSave":{"_save":[]},)"
            R"("RewardData":{"ID":-1,"IsReceived":false},"RewardsUsedParams":{"_rewardParams":[]},)"
            R"("IsDailyQuestWindowVisited":false},"PassData":{"AppLauchCount":7,"DaysLauchCount":0,"DateTimeLastDayLauch":"",)"
            R"("LastSessionDuration":0.0,"ReviewModuleLauchCount":0},"CarHunterSE":{"HunterParams":[]}})");
}

TEST_F(PlayerProgressServiceTest, NothingIsWrittenBeforeInitialize) {
  engine::PlayerPrefs::SetString(PlayerProgressService::PREFS_KEY, R"({"PassData":{"AppLauchCount":9}})");
  // Initialize is left out on purpose. A save on the scene change would replace the 9 stored
  // launches with an empty record.
  engine::GameObject::Create("Systems")->AddComponent<PlayerProgressService>();
  engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("Menu"));
  EXPECT_EQ(engine::PlayerPrefs::GetString(PlayerProgressService::PREFS_KEY), R"({"PassData":{"AppLauchCount":9}})");
  EXPECT_TRUE(engine.HasLog("not initialised", engine::LogType::Warning));
}

}  // namespace
}  // namespace economy
