/*
 * Tests the developer tools for daily quests: the cheats, the panel whose buttons run them, and
 * the tracker that counts clicks. The model creates the cheats object when it starts, so the tests
 * set any saved data first, then call Start, and only then ask for the cheats. The cheats act on
 * that same model, and the tests read the outcome from it. The click tracker is tested alone on a
 * bare engine.
 */
#include <gtest/gtest.h>

#include "devtools/quests/ClickerProgressTracker.h"
#include "devtools/quests/Clicker.h"
#include "devtools/quests/DailyQuestModelTest.h"
#include "devtools/quests/UIDebugController.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "quests/notifications/NotificationManager.h"
#include "tests/quests/daily/DailyQuestsFixture.h"

namespace devtools {
namespace {

class QuestToolsTest : public quests::test::DailyQuestsFixture {
 protected:
  // Finds the cheats by the name the model gives their object, so Start must have run before this
  // is called.
  DailyQuestModelTest& Cheats() {
    engine::GameObject* holder = engine::GameObject::Find(quests::DailyQuestModel::kDebugObjectName);
    EXPECT_NE(holder, nullptr);
    auto* cheats = holder->GetComponent<DailyQuestModelTest>();
    EXPECT_NE(cheats, nullptr);
    return *cheats;
  }
};

TEST_F(QuestToolsTest, TheModelMakesTheCheatsAndAReplaceOfAnUnknownQuestOnlyLogs) {
  MakeSystems();
  Start();
  DailyQuestModelTest& cheats = Cheats();
  EXPECT_EQ(cheats._dailyQuestModel, model.get());
  const std::vector<int> before = Ids();
  // No drawn quest has the ID 0, so the request is refused with a log line and the list stays as
  // it was.
  cheats._questReplaceID = 0;
  cheats.ReplaceQuestForRewarded();
  EXPECT_TRUE(t.HasLog("Is Can Replace Quest: False"));
  EXPECT_EQ(Ids(), before);
}

TEST_F(QuestToolsTest, CompletingEveryTaskUnlocksTheRewardAtTheFifthAndSixthAndQueuesSixToasts) {
  MakeSystems();
  quests::DailyQuestModel& m = Start();
  ASSERT_EQ(m.Quests().size(), 6u);
  int unlocked = 0;
  m.OnRewardUnlocked += [&unlocked] { ++unlocked; };
  Cheats().CompleteAllQuests();
  EXPECT_EQ(m.CompletedQuestsCount(), 6);
  // The event fires when the fifth task is done and again at the sixth, hence two for six tasks.
  EXPECT_EQ(unlocked, 2);
  ASSERT_NE(m.notificationManager(), nullptr);
  // A toast on screen has already left the queue, so it is added back: five queued and one showing
  // make six.
  EXPECT_EQ(m.notificationManager()->QueuedCount() + (m.notificationManager()->IsShowing() ? 1u : 0u), 6u);
}

TEST_F(QuestToolsTest, ClaimingWithNoTaskDonePaysOnceForTheDay) {
  MakeSystems();
  quests::DailyQuestModel& m = Start();
  const int coins = Coins();
  Cheats().ClaimReward();
  EXPECT_GT(Coins(), coins);
  EXPECT_TRUE(m.IsRewardClaimed());
  // Taken after the first payment, so the second claim is measured alone and has to add nothing.
  const int paid = Coins();
  Cheats().ClaimReward();
  EXPECT_EQ(Coins(), paid);
}

TEST_F(QuestToolsTest, TheNextDayAfterTheTwentyEighthIsTheFirst) {
  MakeSystems();
  data.Day = 28;
  // The next reset lies a day ahead, so starting the model does not move the day by itself and the
  // cheat makes the only change, from 28 to 1.
  data.SetResetDateTime(engine::DateTime::Today().AddDays(1));
  quests::DailyQuestModel& m = Start();
  int updated = 0;
  m.OnDayUpdated += [&updated] { ++updated; };
  Cheats().SwitchToNextDay();
  EXPECT_EQ(m.Day(), 1);
  EXPECT_EQ(updated, 1);
}

TEST_F(QuestToolsTest, CreateAllQuestsDrawsTheWholeCatalogueUntilTheDefaultStateComesBack) {
  MakeSystems();
  quests::DailyQuestModel& m = Start();
  std::vector<int> catalogue;
  for (const auto& config : quests::test::FullCatalog().Configs) catalogue.push_back(config.ID);
  Cheats().CreateAllQuests();
  EXPECT_EQ(Ids(), catalogue);
  // A new day draws the quests again, and the whole catalogue must come back in the same order.
  Cheats().SwitchToNextDay();
  EXPECT_EQ(Ids(), catalogue) << "the strategy stays";

  const int day = m.Day();
  Cheats().ResetToDefaultState();
  EXPECT_EQ(m.Quests().size(), 6u) << "the standard draw again";
  // The day is either cleared to 0 or moved two days on in a cycle of 28: from 3 the formula gives
  // 5, and from 27 it gives 1.
  EXPECT_EQ(m.Day() == 0 || m.Day() == (day + 1) % 28 + 1, true);
}

TEST_F(QuestToolsTest, TheDebugPanelHidesWhenItStartsAndItsButtonsRunTheCheats) {
  MakeSystems();
  data.Day = 3;
  data.SetResetDateTime(engine::DateTime::Today().AddDays(1));
  quests::DailyQuestModel& m = Start();
  engine::GameObject* panel = engine::GameObject::Create("QuestDebugPanel");
  auto* controller = panel->AddComponent<UIDebugController>();
  // The references are set before Bind, which connects the buttons. The test gives the panel only
  // the next day button.
  controller->_dailyQuestModelTest = &Cheats();
  controller->_nextDayButton = engine::GameObject::Create("Next", panel->transform())->AddComponent<engine::Button>();
  controller->Bind();
  t.Step(2);
  EXPECT_FALSE(panel->ActiveSelf());
  // The panel is hidden by now, but the click event still runs when invoked directly and moves the
  // day from 3 to 4.
  controller->_nextDayButton->onClick.Invoke();
  EXPECT_EQ(m.Day(), 4);
}

TEST(ClickerProgressTrackerTest, EachPressRaisesTheTrackedProgressByOne) {
  engine::test::TestEngine t;
  quests::QuestProgress progress(3);
  {
    // The inner block ends the tracker's life before the last press. The progress is declared
    // outside it and outlives the tracker that points to it.
    ClickerProgressTracker tracker;
    EXPECT_EQ(tracker.QuestProgressTrackerType(), quests::QuestProgressTrackerType::Clicker);
    ASSERT_NE(engine::GameObject::Find(ClickerProgressTracker::kObjectName), nullptr);
    tracker.AddProgress(&progress);
    for (int i = 0; i < 2; ++i) {
      // Each pass holds the button for one frame and releases it for the next, so the second pass
      // counts as a new press and not as the first one held on.
      engine::ScriptedInput::HoldMouseButton(0);
      t.Step();
      engine::ScriptedInput::ReleaseMouseButton(0);
      t.Step();
    }
    EXPECT_EQ(progress.CurrentScore(), 2);
  }
  // The tracker is gone; the clicker stays and counts for nobody.
  ASSERT_NE(engine::GameObject::Find(ClickerProgressTracker::kObjectName), nullptr);
  engine::ScriptedInput::HoldMouseButton(0);
  t.Step();
  EXPECT_EQ(progress.CurrentScore(), 2);
}

}  // namespace
}  // namespace devtools
