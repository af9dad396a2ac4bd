// Quests, their counters and the tracker walks, the tracker registry, the save record,
// descriptions and the catalogue reader.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"
#include "quests/core/Quest.h"
#include "quests/core/QuestComponent.h"
#include "quests/core/QuestConfig.h"
#include "quests/core/QuestConfigReader.h"
#include "quests/core/QuestsEntryPoint.h"
#include "quests/core/QuestsFactory.h"
#include "quests/core/QuestsSave.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"
#include "tests/framework/TestAssets.h"

namespace quests {
namespace {

using Kind = QuestProgressTrackerType;

struct Heard {
  int changed = 0;
  int reached = 0;
};

// The handlers keep a reference to heard, so it has to be alive at every later write to progress.
void Count(QuestProgress& progress, Heard& heard) {
  progress.OnProgressChanged += [&heard] { ++heard.changed; };
  progress.OnGoalReached += [&heard] { ++heard.reached; };
}

TEST(QuestCoreTest, TheScoreIsClampedAndEveryWriteAtTheGoalRaisesTheGoal) {
  engine::test::TestEngine engine;
  QuestProgress progress(5);
  Heard heard;
  std::vector<const char*> order;
  progress.OnProgressChanged += [&order] { order.push_back("changed"); };
  progress.OnGoalReached += [&order] { order.push_back("reached"); };
  Count(progress, heard);
  // The score ends at 0, and the write still counts as a change although it does not reach the
  // goal.
  progress.SetCurrentScore(-5);
  EXPECT_EQ(progress.CurrentScore(), 0);
  EXPECT_EQ(heard.changed, 1);
  EXPECT_EQ(heard.reached, 0);
  progress.SetCurrentScore(9);
  EXPECT_EQ(progress.CurrentScore(), 5);
  EXPECT_TRUE(progress.IsProgressReached());
  EXPECT_EQ(heard.reached, 1);
  // Both writes are cut back to 5, the score already held, and raise the goal again: 1 + 2 = 3.
  progress.SetCurrentScore(6);
  progress.SetCurrentScore(7);
  EXPECT_EQ(heard.reached, 3) << "each write at the goal raises it again";
  // Compared as std::string so that the text counts and not the pointer.
  EXPECT_EQ(order.front(), std::string("changed"));
  // The first write leaves one entry and the second adds "changed" and then "reached", which puts
  // "reached" at index 2.
  EXPECT_EQ(order[2], std::string("reached"));

  QuestProgress none(0);
  Heard zero;
  Count(none, zero);
  none.SetCurrentScore(0);
  EXPECT_EQ(zero.reached, 1) << "a goal of 0 is reached by every write";

  // A goal of -1 leaves no valid range from 0 to the goal. The write has to throw before any event
  // goes out, hence no change is heard.
  QuestProgress negative(-1);
  Heard bad;
  Count(negative, bad);
  EXPECT_THROW(negative.SetCurrentScore(1), std::invalid_argument);
  EXPECT_EQ(bad.changed, 0);
}

TEST(QuestCoreTest, AQuestThatStopsItselfAtItsGoalDoesNotMakeTheTrackerSkipTheOthers) {
  engine::test::TestEngine engine;
  QuestsFactory factory;
  // Each quest made here is already tracked once. They share one kind, so they hang on the same
  // tracker in the order of creation.
  auto make = [&](int id, int goal) {
    auto quest = factory.CreateQuest(id, "Overtake {0} cars", goal, Kind::OvertakeTraffic, "", nullptr);
    quest->StartProgressTracking();
    return quest;
  };
  auto first = make(1, 5);
  auto stopper = make(2, 1);
  auto last = make(3, 5);
  // The stop takes the quest off the tracker's list while the tracker is still walking it. A plain
  // walk by index would then pass over the quest that moved into the gap, which here is last.
  stopper->Progress().OnGoalReached += [&stopper] { stopper->StopProgressTracking(); };
  QuestsContext::EventBus().Invoke(OvertakingEvent());
  QuestsContext::EventBus().Invoke(OvertakingEvent());
  // Both neighbours saw both events; the stopper reached its goal of 1 on the first and missed the
  // second.
  EXPECT_EQ(first->Progress().CurrentScore(), 2);
  EXPECT_EQ(stopper->Progress().CurrentScore(), 1);
  EXPECT_EQ(last->Progress().CurrentScore(), 2);

  // Tracked twice, it counts twice; one stop takes one attachment.
  auto twice = make(4, 10);
  // The helper attached it once already, so this is the second attachment and one event adds 2.
  twice->StartProgressTracking();
  QuestsContext::EventBus().Invoke(OvertakingEvent());
  EXPECT_EQ(twice->Progress().CurrentScore(), 2);
  twice->StopProgressTracking();
  QuestsContext::EventBus().Invoke(OvertakingEvent());
  // One attachment is left, so the event adds 1 to the earlier 2.
  EXPECT_EQ(twice->Progress().CurrentScore(), 3);
  // Taken before the quest goes; the tracker outlives it because the factory and the other quests
  // still use it.
  const auto& tracker = twice->ProgressTracker();
  twice.reset();
  EXPECT_FALSE(tracker.Progress().Contains(nullptr));
  // What remains is first and last: the stopper left by itself, and the remaining attachment of
  // the destroyed quest went with it.
  EXPECT_EQ(tracker.Progress().Count(), 2) << "a destroyed quest leaves the tracker";
}

TEST(QuestCoreTest, TheRegistryHoldsEveryRowInOrderAndFallsBackToOneEmptyTracker) {
  engine::test::TestEngine engine;
  QuestsFactory factory;
  const auto& holder = factory.ProgressTrackerHolder();
  // Kind numbers in the order of registration. 13, 15 and 17 appear twice, at rows 6 to 8 and
  // again at rows 10 to 12, so the order decides which tracker a lookup finds: moving rows can
  // change what a quest counts.
  const std::vector<int> order = {2,  3,  4,  5,  6,  13, 15, 17, 19, 13, 15, 17, 14, 16, 18, 20, 21, 22, 23,
                                  24, 42, 44, 45, 43, 47, 48, 46, 49, 25, 26, 27, 30, 28, 29, 31, 32, 33, 34,
                                  35, 36, 37, 38, 39, 40, 41, 7,  8,  9,  10, 11, 12, 50, 51, 52, 53, 54, 55};
  ASSERT_EQ(holder.ProgressTrackers().size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(static_cast<int>(holder.ProgressTrackers()[i]->QuestProgressTrackerType()), order[i]) << "row " << i + 1;
  }
  // Kind 13 is the tracker over all rides (the per-ride one registered later is never returned).
  EXPECT_EQ(holder.GetProgressTrackerOrEmpty(Kind::CollectDoubleBonus), holder.ProgressTrackers()[5]);
  // Compares pointers: a kind without a row and a number outside the list both get the same shared
  // tracker, not null and not a new one.
  auto empty = holder.GetProgressTrackerOrEmpty(Kind::Empty);
  EXPECT_EQ(holder.GetProgressTrackerOrEmpty(Kind::Clicker), empty);
  EXPECT_EQ(holder.GetProgressTrackerOrEmpty(static_cast<Kind>(99)), empty);
  EXPECT_EQ(empty->QuestProgressTrackerType(), Kind::Empty);
}

TEST(QuestCoreTest, TrackersLeaveTheBusWhenTheirQuestsAndFactoryAreGone) {
  engine::test::TestEngine engine;
  EventBus& bus = QuestsContext::EventBus();
  auto factory = std::make_unique<QuestsFactory>();
  // The factory's trackers listen as soon as they exist, before there is a quest.
  EXPECT_GT(bus.ListenerCount<PlayerStartRaceEvent>(), 0u);
  auto quest = factory->CreateQuest(1, "Drift", 100, Kind::DriftScore, "", nullptr);
  // The quest still needs its tracker, so of the drift listeners exactly one survives the factory.
  factory.reset();
  EXPECT_EQ(bus.ListenerCount<DriftScoreEvent>(), 1u) << "the quest keeps its own tracker";
  quest.reset();
  // With the last quest gone nothing owns a tracker any more. A listener left on the bus would be
  // called after its tracker's end and would leak into later tests, since the bus is shared.
  for (std::size_t n : {bus.ListenerCount<BonusEvent>(), bus.ListenerCount<CurrencyEvent>(),
                        bus.ListenerCount<PlayerStartRaceEvent>(), bus.ListenerCount<DriftScoreEvent>(),
                        bus.ListenerCount<DriveOnTrackEvent>(), bus.ListenerCount<CameraEvent>()}) {
    EXPECT_EQ(n, 0u);
  }
}

TEST(QuestCoreTest, BuilderDefaultsAndDescriptions) {
  engine::test::TestEngine engine;
  auto plain = Quest::Builder().Build();
  EXPECT_EQ(plain->ID(), 0);
  EXPECT_EQ(plain->Progress().Goal(), 1);
  EXPECT_TRUE(plain->DescriptionLocalizationKey().empty());
  EXPECT_EQ(plain->ProgressTracker().QuestProgressTrackerType(), Kind::Empty);
  // Tracking with the empty tracker is allowed and simply never counts: the event below leaves the
  // score at 0.
  plain->StartProgressTracking();
  QuestsContext::EventBus().Invoke(OvertakingEvent());
  EXPECT_EQ(plain->Progress().CurrentScore(), 0);

  struct Case {
    const char* text;
    int goal;
    const char* shown;
    bool error;
  };
  // Doubled braces stand for one literal brace, so {{{0}}} with goal 7 reads as {, then 7, then }.
  // A text without a placeholder is valid. Another index or a lone brace logs an error and the
  // text is shown as it was written.
  const Case cases[] = {
      {"Overtake {0} cars", 20, "Overtake 20 cars", false},
      {"{0} + {0}", 3, "3 + 3", false},
      {"Braces {{{0}}}", 7, "Braces {7}", false},
      {"No goal", 7, "No goal", false},
      {"Collect {1} bonuses", 5, "Collect {1} bonuses", true},
      {"Open { brace", 5, "Open { brace", true},
  };
  QuestsFactory factory;
  auto wyn = std::make_shared<WynDescriptionLocalizationHandler>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Cleared for each row so that the error count belongs to this text alone.
    engine.ClearLogs();
    auto quest = factory.CreateQuest(1, c.text, c.goal, Kind::OvertakeTraffic, "quest_overtake", wyn);
    EXPECT_EQ(quest->Description(), c.shown) << "before the texts are loaded the template is shown";
    EXPECT_EQ(engine.CountLogs(engine::LogType::Error) > 0, c.error);
    EXPECT_EQ(QuestDescriptionFormat::IsValid(c.text), !c.error);
  }
}

TEST(QuestCoreTest, TheSaveUpdatesByIdAndReadsItsJsonForm) {
  engine::test::TestEngine engine;
  QuestsFactory factory;
  auto a = factory.CreateQuest(3, "", 20, Kind::OvertakeTraffic, "", nullptr);
  auto b = factory.CreateQuest(5, "", 20, Kind::OvertakeTraffic, "", nullptr);
  QuestsSave save;
  save.AddOrUpdate(*a);
  save.AddOrUpdate(*b);
  a->Progress().SetCurrentScore(12);
  // The id is known, so the entry takes the new score in its old place: 3 stays ahead of 5.
  save.AddOrUpdate(*a);
  EXPECT_EQ(save.Save(), (std::vector<QuestSave>{{3, 12}, {5, 0}}));
  // Removing an id that was never saved changes nothing.
  save.Remove(9);
  EXPECT_EQ(save.Save().size(), 2u);
  save.Remove(3);
  EXPECT_EQ(save.Save(), (std::vector<QuestSave>{{5, 0}}));
  // The key names are the stored format; renaming one would leave existing saves unreadable. The
  // ordered JSON type keeps the fields in writing order, which makes the exact text comparable.
  EXPECT_EQ(nlohmann::ordered_json(save).dump(), R"({"_save":[{"ID":5,"CurrentScore":0}]})");
  auto back = nlohmann::ordered_json::parse(R"({"_save":[{"ID":7,"CurrentScore":4}]})").get<QuestsSave>();
  EXPECT_EQ(back.Save(), (std::vector<QuestSave>{{7, 4}}));
}

TEST(QuestCoreTest, CatalogueRowsThatCannotMakeAQuestAreDroppedAndLogged) {
  engine::test::TestEngine engine;
  // Four rows fall out, each for its own reason: a goal below 0, a placeholder other than {0}, an
  // id that is text, and a goal of 1e12, which does not fit a 32-bit int. A goal of 0 is accepted,
  // so IDs 1 and 6 remain.
  const std::string text = R"({"Configs":[
    {"ID":1,"DescriptionTemplate":"Overtake {0} cars","GoalProgress":20,"TrackerType":21},
    {"ID":2,"DescriptionTemplate":"Broken","GoalProgress":-3,"TrackerType":21},
    {"ID":3,"DescriptionTemplate":"Collect {1}","GoalProgress":4,"TrackerType":2},
    {"ID":"four","DescriptionTemplate":"Text","GoalProgress":4,"TrackerType":2},
    {"ID":5,"DescriptionTemplate":"Goal 1e12","GoalProgress":1e12,"TrackerType":2},
    {"ID":6,"DescriptionTemplate":"Honk {0} times","GoalProgress":0,"TrackerType":27}]})";
  auto rows = QuestConfigReader::ReadRows<QuestConfig>(text, "test");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].ID, 1);
  EXPECT_EQ(rows[1].ID, 6);
  int dropped = 0;
  for (const auto& log : engine.Logs()) dropped += log.text.find("; dropped") != std::string::npos;
  EXPECT_EQ(dropped, 4);
  // Rows are numbered from 0 in the log, so ID 2 is row 1.
  EXPECT_TRUE(engine.HasLog("row 1 (ID 2) has the goal -3, below 0; dropped"));
  // A root that is not an object and a text that is absent both give an empty list and do not
  // throw.
  EXPECT_TRUE(QuestConfigReader::ReadRows<QuestConfig>(std::string("[1,2]"), "test").empty());
  EXPECT_TRUE(QuestConfigReader::ReadRows<QuestConfig>(std::nullopt, "test").empty());
}

TEST(QuestCoreTest, TheEntryPointTracksTheCataloguesQuests) {
  engine::test::TestEngine engine;
  // The assets have to be in place before the entry point runs and loads the catalogue.
  framework::test::UseAssets(engine.DataPath() / "assets",
                             {{"quest_configs_catalog", R"({"Configs":[
    {"ID":1,"DescriptionTemplate":"Overtake {0} cars","GoalProgress":3,"TrackerType":21},
    {"ID":2,"DescriptionTemplate":"Honk {0} times","GoalProgress":2,"TrackerType":27}]})"}});
  auto* go = engine::GameObject::Create("Quests");
  go->AddComponent<QuestsEntryPoint>();
  // The entry point creates its quests and their mirror components in this frame, so they can only
  // be fetched afterwards.
  engine.Step();
  auto mirrors = go->GetComponents<QuestComponent>();
  ASSERT_EQ(mirrors.size(), 2u);
  engine.Step();  // the mirrors start
  QuestsContext::EventBus().Invoke(OvertakingEvent());
  EXPECT_EQ(mirrors[0]->_id, 1);
  EXPECT_EQ(mirrors[0]->_description, "Overtake 3 cars");
  // No frame is stepped after the event, so the mirror must follow the quest's change itself and
  // cannot wait for an update.
  EXPECT_EQ(mirrors[0]->_currentProgress, 1);
  EXPECT_EQ(mirrors[0]->_targetProgress, 3);
  EXPECT_EQ(mirrors[1]->_questProgressTrackerType, Kind::SignalInRace);
}

}  // namespace
}  // namespace quests
