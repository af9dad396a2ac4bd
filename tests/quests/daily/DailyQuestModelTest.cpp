// The daily quest model: the day's draw, restoring, the end of the day, completion,
// the reward and the rewarded slot.

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/ui/RectTransform.h"
#include "platform/ads/AdInfo.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"
#include "quests/notifications/NotificationManager.h"
#include "tests/quests/daily/DailyQuestsFixture.h"

namespace quests {
namespace {

using test::DailyQuestsFixture;
using test::Row;
using engine::DateTime;

// The record in data outlives the model: resetting the model and calling Start again on the same
// data imitates a restart of the game, and clearing data imitates a new player.
class DailyQuestModelTest : public DailyQuestsFixture {};

// Goes through the event bus, so only tasks whose trackers listen for overtaking move, unlike
// Complete, which writes scores directly.
void Overtake(int n) {
  for (int i = 0; i < n; ++i) QuestsContext::EventBus().Invoke(OvertakingEvent());
}

// Completes the model's tasks (as many as asked) by writing their scores.
void Complete(DailyQuestModel& model, int count) {
  for (const auto& quest : model.Quests()) {
    if (count <= 0) return;
    auto& progress = quest->Quest().Progress();
    // A write at the goal would raise the goal event again and use up the count, so finished tasks
    // are passed over. Complete(4) followed by Complete(1) therefore finishes five different
    // tasks; asking for more than are left just ends the walk.
    if (progress.IsProgressReached()) continue;
    progress.SetCurrentScore(progress.Goal());
    --count;
  }
}

TEST_F(DailyQuestModelTest, ANewRecordStartsDayOneWithTheAdTaskAndFiveOfDistinctKinds) {
  DailyQuestModel& model = Start();
  EXPECT_EQ(model.Day(), 1);
  // Written as month/day/year: the midnight that follows the fixture's 5 March 2026.
  EXPECT_EQ(data._resetDateTime, "03/06/2026 00:00:00");
  EXPECT_EQ(data.RewardData.ID, 1) << "with no history the first reward";
  ASSERT_NE(model.Reward(), nullptr);
  ASSERT_EQ(model.Quests().size(), 6u);
  EXPECT_EQ(model.Quests()[0]->Type(), QuestType::RewardedAd);
  // The order of the drawn slots after the ad task, which holds index 0; hence the i + 1 below.
  const Difficulty order[] = {Difficulty::Easy, Difficulty::Easy, Difficulty::Medium, Difficulty::Medium,
                              Difficulty::Hard};
  std::set<QuestType> types;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(model.Quests()[i + 1]->Difficulty(), order[i]);
    types.insert(model.Quests()[i + 1]->Type());
  }
  EXPECT_EQ(types.size(), 5u);
  // The ad task is saved along with the five drawn ones.
  EXPECT_EQ(data.QuestsSave.Save().size(), 6u);
  EXPECT_TRUE(model.IsNeedToShowTutorialPopup());
  EXPECT_GT(model.GetTimeLeft(), engine::TimeSpan::Zero);
  for (const char* name : {QuestManager::kObjectName, TimerManager::kObjectName,
                           DailyQuestModel::kNotificationObjectName, DailyQuestModel::kDebugObjectName}) {
    EXPECT_NE(engine::GameObject::Find(name), nullptr) << name;
  }
}

TEST_F(DailyQuestModelTest, TheDrawFollowsItsSlotsWhateverTheCatalogueHolds) {
  struct Case {
    const char* name;
    std::vector<DailyQuestConfig> rows;
    std::vector<std::set<int>> slots;  // the ids each drawn task may have, in draw order
    bool error;
  };
  // A full draw wants one ad task, two easy, two medium and one hard, each drawn kind at most
  // once. A slot with no fitting row stays empty. In the first case the second easy slot finds
  // only Booster again, so three tasks remain. In the third Drift is used up by the easy slot,
  // which leaves nothing for medium and hard. The ad slot ignores difficulty, as the hard ad row
  // shows.
  const Case cases[] = {
      {"two easy rows of one kind give one easy task",
       {Row(1, Difficulty::Hard, QuestType::RewardedAd), Row(10, Difficulty::Easy, QuestType::Booster),
        Row(11, Difficulty::Easy, QuestType::Booster), Row(20, Difficulty::Medium, QuestType::Drift)},
       {{1}, {10, 11}, {20}},
       false},
      {"no ad row: logged, the other slots are drawn",
       {Row(10, Difficulty::Easy, QuestType::Booster), Row(20, Difficulty::Medium, QuestType::Drift),
        Row(30, Difficulty::Hard, QuestType::SpeedRecord)},
       {{10}, {20}, {30}},
       true},
      {"a kind is used once across the difficulties",
       {Row(1, Difficulty::Easy, QuestType::RewardedAd), Row(10, Difficulty::Easy, QuestType::Drift),
        Row(20, Difficulty::Medium, QuestType::Drift), Row(30, Difficulty::Hard, QuestType::Drift)},
       {{1}, {10}},
       false},
      {"a second ad row joins no slot",
       {Row(1, Difficulty::Easy, QuestType::RewardedAd), Row(2, Difficulty::Easy, QuestType::RewardedAd)},
       {{1, 2}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The model goes before its record is cleared, since it writes to that record while it lives.
    model.reset();
    data = {};
    t.ClearLogs();
    DailyQuestConfigCatalog catalog;
    catalog.Configs = c.rows;
    Start(catalog);
    std::vector<int> ids = Ids();
    // Fatal, because the loop below indexes slots by the position of the task.
    ASSERT_EQ(ids.size(), c.slots.size());
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_TRUE(c.slots[i].contains(ids[i])) << "task " << i;
    EXPECT_EQ(t.HasLog("no rewarded-ad task", engine::LogType::Error), c.error);
  }
}

TEST_F(DailyQuestModelTest, TheNextStartRestoresTheDayAndItsScores) {
  // Two easy kinds for two easy slots: the overtake task is in every draw.
  DailyQuestConfigCatalog catalog = test::FullCatalog();
  std::erase_if(catalog.Configs, [](const DailyQuestConfig& c) { return c.ID == 10 || c.ID == 13; });
  Start(catalog);
  const std::vector<int> ids = Ids();
  // Overtakes count for the overtake task; the save follows every change.
  auto overtakes = std::find_if(model->Quests().begin(), model->Quests().end(),
                                [](const auto& q) { return q->Type() == QuestType::OvertakeTraffic; });
  ASSERT_NE(overtakes, model->Quests().end());
  // Copied now, because the iterator and the quest behind it are gone once the model is reset.
  const int overtakeId = (*overtakes)->Quest().ID();
  Overtake(4);
  model.reset();
  t.Step();

  // Still before the stored midnight of 6 March, so Start restores the day and does not draw
  // again.
  SetNow(DateTime(2026, 3, 5, 21, 0, 0));
  Start(catalog);
  EXPECT_EQ(Ids(), ids);
  EXPECT_EQ(model->Day(), 1);
  for (const auto& quest : model->Quests()) {
    if (quest->Quest().ID() == overtakeId) EXPECT_EQ(quest->Quest().Progress().CurrentScore(), 4);
  }
  // One more overtake must lift the restored 4 to 5 in the save, which shows that the task is both
  // tracked and saved again after the restart.
  Overtake(1);
  for (const auto& entry : data.QuestsSave.Save()) {
    if (entry.ID == overtakeId) EXPECT_EQ(entry.CurrentScore, 5);
  }
}

TEST_F(DailyQuestModelTest, ACompletedTaskIsRestoredQuietlyAndAnUnknownOneIsSkipped) {
  // A reset time still ahead makes Start restore this hand-made record; without it a new day would
  // begin and the saved tasks would be replaced.
  data.SetResetDateTime(DateTime(2026, 3, 6, 0, 0, 0));
  data.Day = 4;
  // Pairs of id and score: 11 stands at its goal, 99 is unknown to the catalogue, and the others
  // are unfinished. The known ones keep their saved order.
  data.QuestsSave._save = {{1, 0}, {11, 10}, {99, 3}, {20, 2}};
  bool completed = false;
  Start();
  model->OnAnyQuestCompleted += [&completed] { completed = true; };
  EXPECT_EQ(model->Day(), 4);
  EXPECT_EQ(Ids(), (std::vector<int>{1, 11, 20}));
  EXPECT_TRUE(t.HasLog("the saved task 99 is not in the catalogue; skipped", engine::LogType::Error));
  EXPECT_EQ(SentCount("TaskCompleted"), 0) << "restoring a completed task sends nothing again";
  EXPECT_FALSE(completed);
  const Quest& done = model->Quests()[1]->Quest();
  EXPECT_EQ(done.Progress().CurrentScore(), 10);
  // Had it stayed attached, each further event would write at the goal and raise the completion
  // again.
  EXPECT_FALSE(done.ProgressTracker().Progress().Contains(&done.Progress())) << "a completed task is not tracked";
  EXPECT_EQ(model->notificationManager()->QueuedCount(), 0u);
  EXPECT_EQ(model->CompletedQuestsCount(), 1);

  // A save of which nothing is left gets a new draw.
  model.reset();
  // Both ids are unknown, so restoring leaves an empty list, and an empty list leads to a draw
  // even though the day has not ended.
  data.QuestsSave._save = {{98, 1}, {99, 3}};
  Start();
  EXPECT_EQ(model->Quests().size(), 6u);
}

TEST_F(DailyQuestModelTest, TheDayEndsAtMidnightWithNewTasksAndTheTimerAlwaysStartsAgain) {
  MakeSystems();
  Start();
  int updated = 0;
  model->OnDayUpdated += [&updated] { ++updated; };
  const std::vector<int> yesterday = Ids();
  // Five completions make the reward claimable, and claiming it gives the next day a claimed flag
  // to clear and a received count to weigh.
  Complete(*model, 5);
  ASSERT_TRUE(model->ClaimReward());

  // One second past the reset time. The day does not change until a frame runs the timer, so the
  // time left is negative for a moment.
  SetNow(DateTime(2026, 3, 6, 0, 0, 1));
  EXPECT_LT(model->GetTimeLeft(), engine::TimeSpan::Zero) << "past midnight, before the timer's frame";
  t.Step();
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(model->Day(), 2);
  EXPECT_EQ(data._resetDateTime, "03/07/2026 00:00:00");
  EXPECT_FALSE(model->IsRewardClaimed());
  // Reward 1 was received once today and reward 2 not yet, so 2 comes next.
  EXPECT_EQ(data.RewardData.ID, 2) << "the least-received reward";
  for (int id : Ids()) {
    // The ad task with id 1 returns each day; the other tasks must not repeat yesterday's.
    if (id != 1) EXPECT_EQ(std::count(yesterday.begin(), yesterday.end(), id), 0) << "yesterday's task " << id;
  }
  EXPECT_GT(model->GetTimeLeft(), engine::TimeSpan::Zero);

  // A draw that fails still lets the day end, the reward be chosen and the timer run.
  struct Failing : IQuestCreationStrategy {
    void CreateQuests(const DailyQuestConfigCatalog&, const std::vector<int>&, QuestManager&) override {
      throw std::runtime_error("no draw today");
    }
  };
  model->questManager().QuestCreationStrategy = std::make_unique<Failing>();
  // Exactly the reset time, with no second past it: the day ends at midnight itself.
  SetNow(DateTime(2026, 3, 7, 0, 0, 0));
  t.Step();
  EXPECT_EQ(updated, 2);
  // The exception is caught and logged inside the day change. If it escaped, the steps after the
  // draw would be lost and a stopped timer would end no further day.
  EXPECT_EQ(model->Day(), 3);
  EXPECT_TRUE(model->Quests().empty());
  EXPECT_TRUE(model->timerManager().timer()->Enabled());
  EXPECT_EQ(data._resetDateTime, "03/08/2026 00:00:00");
  EXPECT_TRUE(t.HasLog("no draw today"));
}

TEST_F(DailyQuestModelTest, DaysRunInACycleOf28) {
  struct Case {
    int stored;
    int next;
  };
  // The next day is the stored one taken modulo 28, plus 1: 27 gives 28 and 28 gives 0 + 1 = 1. A
  // negative value is wrapped first, so -3 becomes 25 and then 26.
  for (Case c : {Case{0, 1}, Case{1, 2}, Case{27, 28}, Case{28, 1}, Case{-3, 26}}) {
    model.reset();
    data = {};
    // There is no reset time in the fresh record, so Start begins a new day and advances the
    // number.
    data.Day = c.stored;
    Start();
    EXPECT_EQ(model->Day(), c.next) << c.stored;
  }
}

TEST_F(DailyQuestModelTest, FiveCompletedTasksUnlockTheRewardWhichPaysOnce) {
  MakeSystems();
  Start();
  int unlocked = 0;
  model->OnRewardUnlocked += [&unlocked] { ++unlocked; };
  // Four of the six tasks: one short of the five that unlock the reward.
  Complete(*model, 4);
  EXPECT_EQ(unlocked, 0);
  EXPECT_FALSE(model->IsRewardCanBeClaimed());
  EXPECT_EQ(SentCount("TaskCompleted"), 4);
  Complete(*model, 1);
  EXPECT_EQ(unlocked, 1);
  EXPECT_EQ(SentCount("RewardOpened"), 1);
  EXPECT_TRUE(model->DayCompleted());
  EXPECT_TRUE(model->IsRewardCanBeClaimed());
  Complete(*model, 1);
  EXPECT_EQ(unlocked, 2) << "the sixth completion unlocks again";

  EXPECT_TRUE(model->ClaimReward());
  // The balance starts at 1000, as the test of unpayable rewards shows, and this reward adds 1000.
  EXPECT_EQ(Coins(), 2000);
  EXPECT_FALSE(model->ClaimReward()) << "a second claim pays nothing";
  EXPECT_EQ(Coins(), 2000);
  EXPECT_TRUE(model->IsRewardClaimed());
  // This count is what the choice of the next reward compares, so a claim has to raise it exactly
  // once.
  EXPECT_EQ(data.RewardsUsedParams.GetCount(1), 1);
  EXPECT_EQ(SentCount("RewardReceived"), 1);
}

TEST_F(DailyQuestModelTest, ARewardThatCannotPayStaysUnclaimed) {
  MakeSystems();
  struct Case {
    const char* type;
    const char* params;
  };
  // Three ways to fail: parameters that are not valid JSON because the key is unquoted, a negative
  // amount, and a type that nothing pays out.
  for (Case c : {Case{"MoneyRewardExecutor", "{amount:5}"}, Case{"MoneyRewardExecutor", R"({"amount":-5})"},
                 Case{"GemRewardExecutor", R"({"amount":5})"}}) {
    SCOPED_TRACE(c.params);
    RewardCatalog rewards;
    Reward reward;
    reward.ID = 7;
    reward.RewardType = c.type;
    reward.RewardParams = c.params;
    rewards.Configs.push_back(reward);
    // Set before Start, which chooses the day's reward from this catalogue.
    RewardsManager::SetRewardConfigCatalog(rewards);
    model.reset();
    data = {};
    Start();
    Complete(*model, 5);
    // Cleared after the tasks are done, so that the error counted below comes from the claim.
    t.ClearLogs();
    EXPECT_FALSE(model->ClaimReward());
    EXPECT_FALSE(model->IsRewardClaimed());
    // A failed claim must not use up the reward: it stays open for another try and the balance
    // stays at 1000.
    EXPECT_TRUE(model->IsRewardCanBeClaimed());
    EXPECT_EQ(Coins(), 1000);
    EXPECT_GE(t.CountLogs(engine::LogType::Error), 1);
  }
}

TEST_F(DailyQuestModelTest, TheRewardIsTheLeastReceivedTiesToTheEarliest) {
  // Reward 1 now has one receipt and the later ones have none; among those 2 comes first.
  data.RewardsUsedParams.AddOrUpdate(1, 1);
  Start();
  EXPECT_EQ(data.RewardData.ID, 2);
  model.reset();
  data = {};
  // Empty braces drop the catalogue set before, so the next read loads the shipped one.
  RewardsManager::SetRewardConfigCatalog({});
  RewardsManager::RewardConfigCatalog();  // reads the shipped catalogue
  EXPECT_FALSE(RewardsManager::RewardConfigCatalog().Configs.empty());
  RewardsManager::SetRewardConfigCatalog(RewardCatalog{{}});
}

TEST_F(DailyQuestModelTest, AWatchedAdCountsForTheAdTaskAndSwapsAnotherTask) {
  MakeSystems();
  Start();
  // The reference holds to the end of the test because the ad task is never swapped out.
  const Quest& adTask = model->Quests()[0]->Quest();

  // The ad task cannot be swapped: nothing happens, nothing is sent.
  model->ReplaceQuestForRewarded(adTask.ID());
  EXPECT_EQ(SentCount("ReplaceTask"), 0);
  EXPECT_FALSE(model->IsCanReplaceQuestForRewarded(12345));

  // Each script covers one show, so it is set again before every ad below.
  platform::AdMediation::ScriptNextShow({platform::ShowOutcome::WatchedThenClosed, 0.5});
  ASSERT_TRUE(DailyQuestModel::IsRewardedAdReady());
  model->ShowRewardedAd();
  FinishShow();
  EXPECT_TRUE(adTask.Progress().IsProgressReached());

  // Swapping the second easy task: the new one is easy, stands at the same place, and
  // is none of today's.
  const std::vector<int> before = Ids();
  // Index 2 is the second easy slot. The copied pointer keeps the old task alive after the swap,
  // so its id and tracker can still be examined.
  const auto old = model->Quests()[2];
  int replacedId = -1;
  model->OnQuestReplaced += [&replacedId](int id, const std::shared_ptr<DailyQuest>&) { replacedId = id; };
  platform::AdMediation::ScriptNextShow({platform::ShowOutcome::ClosedEarly, 0.5});
  model->ReplaceQuestForRewarded(old->Quest().ID());
  FinishShow();
  EXPECT_EQ(Ids(), before) << "an ad closed early swaps nothing";
  // The event belongs to the request for a swap and not to its success: the ad closed early
  // already counts as 1, and the watched one makes it 2.
  EXPECT_EQ(SentCount("ReplaceTask"), 1);

  platform::AdMediation::ScriptNextShow({platform::ShowOutcome::WatchedThenClosed, 0.5});
  model->ReplaceQuestForRewarded(old->Quest().ID());
  FinishShow();
  EXPECT_EQ(replacedId, old->Quest().ID());
  const auto& swapped = model->Quests()[2];
  EXPECT_NE(swapped->Quest().ID(), old->Quest().ID());
  EXPECT_EQ(swapped->Difficulty(), Difficulty::Easy);
  // Compared with the whole earlier list, so the replacement cannot double another task of the
  // day.
  EXPECT_EQ(std::count(before.begin(), before.end(), swapped->Quest().ID()), 0);
  EXPECT_EQ(model->Quests().size(), 6u);
  EXPECT_EQ(SentCount("ReplaceTask"), 2);
  // The discarded task counts no further and left the save.
  EXPECT_FALSE(old->Quest().ProgressTracker().Progress().Contains(&old->Quest().Progress()));
  for (const auto& entry : data.QuestsSave.Save()) EXPECT_NE(entry.ID, old->Quest().ID());
}

TEST_F(DailyQuestModelTest, TwoTasksDoneInOneFrameShowTheirToastsOneAfterTheOther) {
  DailyQuestConfigCatalog catalog;
  // Two tasks of different quest types whose trackers both count overtakes, with a goal of 2 each,
  // so the second overtake finishes both within one frame.
  catalog.Configs = {Row(1, Difficulty::Easy, QuestType::RewardedAd, test::Kind::RewardedAd, 1),
                     Row(10, Difficulty::Easy, QuestType::OvertakeTraffic, test::Kind::OvertakeTraffic, 2),
                     Row(20, Difficulty::Medium, QuestType::Booster, test::Kind::OvertakeTrafficInRace, 2)};
  Start(catalog);
  NotificationManager* toasts = model->notificationManager();
  ASSERT_NE(toasts->notification(), nullptr);
  // Short times for the test: 0.2 s to show, 0.5 s on screen and 0.2 s to hide make 0.9 s per
  // toast.
  toasts->notification()->_showHideDuration = 0.2f;
  toasts->notification()->_showDuration = 0.5f;
  Overtake(2);
  EXPECT_TRUE(toasts->IsShowing());
  EXPECT_EQ(toasts->QueuedCount(), 1u) << "the first shows, the second waits";
  auto* root = toasts->notification()->_notificationRoot->gameObject();
  EXPECT_TRUE(root->ActiveSelf());
  // The first toast (0.9 s) and the pause between toasts (0.5 s) before the second.
  t.StepSeconds(1.0);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(toasts->QueuedCount(), 1u);
  // Now at 1.6 s, inside the second toast, which has left the queue.
  t.StepSeconds(0.6);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(toasts->QueuedCount(), 0u);
  // At 3.6 s the second toast, over by 2.3 s, and any pause after it have passed.
  t.StepSeconds(2.0);
  EXPECT_FALSE(toasts->IsShowing());
}

}  // namespace
}  // namespace quests
