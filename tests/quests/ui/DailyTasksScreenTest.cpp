// The daily quests in the menu, read from the object tree: the daily-tasks button,
// the tasks screen with its rows and reward card, a swapped task's row, and the
// invitation shown until the screen has been opened once.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "quests/daily/DailyQuestModel.h"
#include "quests/ui/DailyTasksPanelManager.h"
#include "quests/ui/UIButtonDailyTasksView.h"
#include "quests/ui/UIDailyRewardView.h"
#include "quests/ui/UIDailyTaskView.h"
#include "tests/garage/menu/MenuTestScene.h"

namespace quests {
namespace {

using engine::DateTime;

// The tests also look up objects that are hidden, such as the invitation after it was closed, so
// the lookup must return inactive objects too.
engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name, true); }
std::string TextOf(engine::Transform* root, const std::string& path) {
  return root->Find(path)->gameObject()->GetComponent<engine::Text>()->text();
}

// Runs the menu scene under a fixed clock. A test may first change the saved data in
// menu.dailyData, then calls Open, and calls OpenScreen only after that, since it presses the
// button that Open looked up.
class DailyTasksScreenTest : public ::testing::Test {
 protected:
  // The menu member is already constructed when this body runs, but the scene is loaded later, in
  // Open, and so under the fixed time.
  DailyTasksScreenTest() {
    // A zero offset makes local midnight the same on every machine, whatever its time zone.
    engine::DateTime::SetLocalOffsetOverride(engine::TimeSpan::Zero);
    // At 18:56:51 there are 5 hours, 3 minutes and 9 seconds left to midnight, which is the
    // 05:03:09 the tests expect.
    engine::DateTime::SetNowOverride(DateTime(2026, 3, 5, 18, 56, 51));
  }
  // The overrides are static and would otherwise carry over into later tests of the same process.
  ~DailyTasksScreenTest() override {
    engine::DateTime::SetNowOverride(std::nullopt);
    engine::DateTime::SetLocalOffsetOverride(std::nullopt);
  }
  // Kept out of the constructor so that a test can prepare the saved data before the menu loads
  // it.
  void Open() {
    menu.Load();
    menu.StepFor(1.0);
    button = Find("DailyTasksButton")->GetComponent<UIButtonDailyTasksView>();
  }
  DailyQuestModel& Model() { return *menu.dailyQuests; }
  // Completes the first n tasks that are not the ad task.
  void Complete(int n) {
    // Starts from the first task at each call and counts those already completed, so n is a total
    // and not an addition: Complete(1) followed by Complete(5) leaves five tasks done, not six.
    for (const auto& quest : Model().Quests()) {
      if (n == 0) break;
      if (quest->Type() == QuestType::RewardedAd) continue;
      QuestProgress& progress = quest->Quest().Progress();
      // Writes the goal as the score directly, so no game events or trackers are needed to finish
      // a task.
      progress.SetCurrentScore(progress.Goal());
      --n;
    }
  }
  // Goes through the button's own click handler, then gives the screen time to open before the
  // panel is looked up.
  void OpenScreen() {
    button->_button->onClick.Invoke();
    menu.StepFor(0.8);
    panel = Find("DailyTasksView")->GetComponent<DailyTasksPanelManager>();
  }

  garage::test::MenuTestScene menu;
  // Both pointers refer to components of the loaded scene and own nothing; they stay null until
  // Open and OpenScreen set them.
  UIButtonDailyTasksView* button = nullptr;
  DailyTasksPanelManager* panel = nullptr;
};

TEST_F(DailyTasksScreenTest, TheButtonShowsTheDayTheTasksToDoAndTheCountdown) {
  Open();
  EXPECT_EQ(button->_textDayNumber->text(), "1");
  EXPECT_EQ(button->_textTimer->text(), "05:03:09") << "to midnight";
  EXPECT_TRUE(button->_imageMarker->Enabled()) << "not opened yet";
  EXPECT_TRUE(button->_imageDayCounter->gameObject()->ActiveSelf());
  EXPECT_FALSE(button->_imageOK->gameObject()->ActiveSelf());
  EXPECT_FALSE(button->_textHeader->text().empty()) << "today's reward";

  // Five completed tasks make the full reward: with 3 done, 2 remain, the text says 60% and the
  // bar is filled to 0.6. The rows must go upwards, because Complete does not undo a task.
  struct Case {
    int done;
    const char* main;
    const char* percentage;
  } cases[] = {{0, "Tasks to do:  5", "0%"}, {3, "Tasks to do:  2", "60%"}, {5, "Tasks to do:  0", "100%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.done);
    Complete(c.done);
    Model().OnRewardUnlocked.Invoke();  // any of the model's events redraws the button
    EXPECT_EQ(button->_textMain->text(), c.main);
    EXPECT_EQ(button->_textPercentage->text(), c.percentage);
    EXPECT_FLOAT_EQ(button->_imageProgress->FillAmount(), static_cast<float>(c.done) / 5.0f);
    EXPECT_EQ(button->_imageOK->gameObject()->ActiveSelf(), c.done >= 5) << "the reward can be claimed";
  }
}

TEST_F(DailyTasksScreenTest, TheScreenShowsARowPerTaskAndTheRewardCard) {
  // Starts from unvisited, so that the flag found true below can only come from opening the
  // screen.
  menu.dailyData.IsDailyQuestWindowVisited = false;
  Open();
  OpenScreen();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(menu.Stack().back(), "DailyTasksView");
  EXPECT_TRUE(Model().Data().IsDailyQuestWindowVisited);
  EXPECT_FALSE(button->_imageMarker->Enabled()) << "opened in this session";
  const auto& quests = Model().Quests();
  // Stops the test on a mismatch, since the loop below uses one index for both the tasks and the
  // rows.
  ASSERT_EQ(panel->TaskViewCount(), static_cast<int>(quests.size()));
  for (std::size_t i = 0; i < quests.size(); ++i) {
    SCOPED_TRACE(i);
    UIDailyTaskView* row = panel->GetTaskView(static_cast<int>(i));
    const Quest& quest = quests[i]->Quest();
    EXPECT_TRUE(row->gameObject()->ActiveSelf());
    EXPECT_EQ(row->m_taskNameText->text(), quest.Description());
    EXPECT_EQ(row->m_progressText->text(), "0/" + std::to_string(quest.Progress().Goal()));
    // The ad task offers a watch button where the other tasks offer the swap button, so exactly
    // one of the two holders is active in each row.
    const bool ad = quests[i]->Type() == QuestType::RewardedAd;
    EXPECT_EQ(row->m_watchButtonHolder->ActiveSelf(), ad);
    EXPECT_EQ(row->m_replaceButtonHolder->ActiveSelf(), !ad);
    EXPECT_TRUE(row->m_arrowsHolder->ActiveSelf());
    EXPECT_FALSE(row->m_checkmarkHolder->ActiveSelf());
    EXPECT_NE(row->m_taskBackgroundImage->sprite(), nullptr) << "the difficulty's picture";
  }
  UIDailyRewardView* card = panel->m_rewardView.Get();
  EXPECT_EQ(card->m_completedCountText->text(), "0/5");
  EXPECT_TRUE(card->m_completionHolder->ActiveSelf());
  EXPECT_FALSE(card->m_claimRewardButton->gameObject()->ActiveSelf());
  EXPECT_EQ(Find("EndsIn")->transform()->Find("Timer")->gameObject()->GetComponent<engine::Text>()->text(), "05:03:09");

  // A task completed while the screen is open: the card at once, the row at the next full update.
  Complete(1);
  EXPECT_EQ(card->m_completedCountText->text(), "1/5");
  // Four more tasks are finished here, as the first one is already done.
  Complete(5);
  EXPECT_TRUE(card->m_claimRewardButton->gameObject()->ActiveSelf());
  EXPECT_FALSE(card->m_completionHolder->ActiveSelf());
  Model().OnRewardUnlocked.Invoke();
  int reached = 0;
  // The ad task was skipped by Complete, so its row stays without a check mark and the sum is 5.
  for (const auto& row : panel->TaskViews()) reached += row->m_checkmarkHolder->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(reached, 5);

  // Claiming pays once and shows the check mark over the faded picture.
  card->m_claimRewardButton->onClick.Invoke();
  EXPECT_TRUE(Model().IsRewardClaimed());
  EXPECT_TRUE(card->m_checkmarkHolder->ActiveSelf());
  EXPECT_FALSE(card->m_claimRewardButton->gameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(card->m_rewardImage->color().a, 0.75f);

  // Back to the main view.
  Find("DailyTasksView")->transform()->Find("BackButton")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(menu.Stack().back(), "MainView");
}

TEST_F(DailyTasksScreenTest, ASwappedTaskTakesItsRowAndTheOtherRowsStay) {
  Open();
  OpenScreen();
  const auto& quests = Model().Quests();
  // Looks for the first task that is not the ad, because only such rows have a swap button.
  std::size_t index = 0;
  while (quests[index]->Type() == QuestType::RewardedAd) ++index;
  const int oldId = quests[index]->Quest().ID();
  // Copies of the texts, taken before the swap, since the rows may be rewritten in place.
  std::vector<std::string> before;
  for (const auto& row : panel->TaskViews()) before.push_back(row->m_taskNameText->text());
  // Swaps through the quest manager and not the row's button, and no engine step follows, so the
  // open screen has to update during this call.
  ASSERT_TRUE(Model().questManager().ReplaceQuest(oldId));
  const auto& now = Model().Quests();
  // The new task must stand at the same index; without a real swap the comparison of the rows
  // would prove nothing.
  ASSERT_NE(now[index]->Quest().ID(), oldId);
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string text = panel->GetTaskView(static_cast<int>(i))->m_taskNameText->text();
    if (i == index) {
      EXPECT_EQ(text, now[index]->Quest().Description());
    } else {
      EXPECT_EQ(text, before[i]);
    }
  }
}

TEST_F(DailyTasksScreenTest, TheInvitationShowsAtEveryStartUntilTheScreenIsOpened) {
  menu.dailyData.IsDailyQuestWindowVisited = false;
  Open();
  // Looks the object up anew at each call, so it can also be used after the menu has been loaded
  // again.
  auto shown = [] { return Find("DailyTasksTutorial")->ActiveSelf(); };
  EXPECT_TRUE(shown());
  Find("DailyTasksTutorial")->transform()->Find("Panel/CloseButton")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  menu.StepFor(1.0);
  EXPECT_FALSE(shown());
  // A second load stands for the next start of the menu with the same saved data; closing the
  // invitation did not count as a visit, so it comes back.
  menu.Load();
  menu.StepFor(1.0);
  EXPECT_TRUE(shown()) << "not visited yet";
  Find("DailyTasksTutorial")->transform()->Find("Panel/OpenButton")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  menu.StepFor(1.0);
  EXPECT_FALSE(shown());
  EXPECT_EQ(menu.Stack().back(), "DailyTasksView");
  // The third start: opening the screen through the invitation counted as the visit, so it stays
  // hidden now.
  menu.Load();
  menu.StepFor(1.0);
  EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace quests
