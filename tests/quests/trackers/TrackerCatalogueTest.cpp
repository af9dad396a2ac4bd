// Every tracker kind driven by the events the game publishes, as a table: a quest of
// the kind with a large goal is tracked from a fresh set of trackers, the events play
// in order and the counter must show the expected score.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/testing/TestEngine.h"
#include "quests/core/QuestsFactory.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"
#include "quests/trackers/DriveOnTrackTimeTracker.h"

namespace quests {
namespace {

using Kind = QuestProgressTrackerType;
using economy::CurrencyType;

// Sends one event through the event bus that QuestsContext hands out statically, so a test needs
// no pointer to the trackers that listen. It returns void, as do the helpers built on it, which
// lets the table's lambdas chain calls with the comma operator; that operator runs them strictly
// left to right, so the written order is the event order.
void Publish(const auto& event) { QuestsContext::EventBus().Invoke(event); }
// Marks the start of a ride. Kinds that score per ride begin a new count here, so a second Start
// in a row separates two rides even without a crash between them.
void Start() { Publish(PlayerStartRaceEvent()); }
// In the rows below, value 1 acts as the internal camera, while 2 and 4 both act as external ones.
void Camera(int flags) { Publish(CameraEvent(flags)); }
void Bonus(BonusType type) { Publish(BonusEvent(type)); }
// Takes the balance before and after the change, not the amount: Coins(100, 150) is a gain of 50
// and Coins(150, 120) a loss of 30.
void Coins(int from, int to) { Publish(CurrencyEvent(CurrencyType::Coins, from, to)); }
// Reports driven time in a single event; no clock runs, so Drive(500) costs the test nothing.
void Drive(float seconds) { Publish(DriveOnTrackEvent(seconds)); }
// The defaults serve rows in which the crash just ends a ride; the rows about distinct cars,
// tracks or two-way traffic pass their own values.
void Crash(const char* car = "car", const char* map = "map", bool twoWay = false) {
  Publish(PlayerCrushEvent(car, map, twoWay));
}
// Runs the step n times in order; zero or a negative n runs nothing.
void Repeat(int n, const std::function<void()>& step) {
  for (int i = 0; i < n; ++i) step();
}

// One row of the table: the events are stored as a function and run only after the quest is being
// tracked, since publishing them while the table is built would reach no quest of the test.
struct Case {
  const char* name;
  Kind kind;
  std::function<void()> events;
  int expected;
  // Stands last so that rows can leave it out. The default lies far above the scores the rows
  // expect, so the score shows what was counted and not the clamp at the goal; a row that is about
  // the goal sets its own, such as 3 for five overtakings.
  int goal = 100000;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Failure messages then show the row's name in place of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Many kinds come in pairs fed with the same events, so that the expected numbers show the
// difference. Three overtakings in one ride and two in the next give 5 for the plain kind but 3
// for the in-race kind, which keeps the best ride. EarnInOneRide sees gains of 300, 800 and 200
// within its ride and expects 800, the largest single gain and not the sum of 1300; the 5000
// gained before Start does not count.
const Case kCases[] = {
    {"AnyBonus", Kind::CollectAnyBonus, [] { Bonus(BonusType::MaxPower), Bonus(BonusType::Points_500), Bonus(BonusType::DoubleScore); }, 3},
    {"AnyBonusInRace", Kind::CollectAnyBonusInRace,
     [] { Start(), Bonus(BonusType::MaxPower), Bonus(BonusType::NoTraffic), Start(), Bonus(BonusType::MaxPower); }, 2},
    {"EarnCoins", Kind::EarnCurrencyTracker,
     [] {
       // Only the gains add up: 50 from the first change and 80 from the third make 130, and the
       // loss of 30 between them is not subtracted.
       Coins(100, 150), Coins(150, 120), Coins(120, 200);
       // A gain in a currency other than Coins must leave the score alone; if it counted, the
       // result would be 5130.
       Publish(CurrencyEvent(static_cast<CurrencyType>(7), 0, 5000));
     },
     130},
    {"EarnWithExternalCamNeverCounts", Kind::EarnCurrencyWithExternalCamTracker, [] { Camera(2), Start(), Coins(0, 500); }, 0},
    {"EarnWithInternalCamNeverCounts", Kind::EarnCurrencyWithInternalCamTracker, [] { Camera(1), Start(), Coins(0, 500); }, 0},
    {"EarnInOneRide", Kind::EarnCurrencyInOneRide,
     [] { Coins(0, 5000), Start(), Coins(0, 300), Coins(300, 1100), Coins(1100, 1300), Coins(1300, 0); }, 800},
    {"EarnInOneRideExternal", Kind::EarnCurrencyInOneRideWithExternalCamTracker,
     [] { Start(), Camera(1), Coins(0, 500), Camera(4), Coins(500, 900); }, 400},
    {"EarnInOneRideInternal", Kind::EarnCurrencyInOneRideWithInternalCamTracker,
     [] { Start(), Camera(1), Coins(0, 500), Camera(4), Coins(500, 1500); }, 500},
    {"SpendCoins", Kind::SpendingCurrencyTracker, [] { Coins(1000, 750), Coins(750, 800), Coins(800, 0); }, 1050},
    {"SpendOnCars", Kind::SpendingTypedCurrencyBuyCar,
     [] {
       // The purchase type decides what counts: this amount is the whole expected score.
       Publish(CurrencyTypedEvent(CurrencyType::Coins, 5000, CurrencyEventType::CarPurchased));
       // Same currency but another purchase type, so these 300 must not be added to the 5000.
       Publish(CurrencyTypedEvent(CurrencyType::Coins, 300, CurrencyEventType::TuningPurchased));
     },
     5000},
    {"SpendOnTuning", Kind::SpendingTypedCurrencyBuyTuning,
     [] {
       // The mirror image of the car row: here the tuning purchase is the one that counts.
       Publish(CurrencyTypedEvent(CurrencyType::Coins, 300, CurrencyEventType::TuningPurchased));
       // A purchase for nothing is valid input and leaves the score at 300; the score adds up
       // amounts, not purchases.
       Publish(CurrencyTypedEvent(CurrencyType::Coins, 0, CurrencyEventType::TuningPurchased));
       Publish(CurrencyTypedEvent(CurrencyType::Coins, 5000, CurrencyEventType::CarPurchased));
     },
     300},
    {"DoubleBonusOverRides", Kind::CollectDoubleBonus,
     [] { Start(), Bonus(BonusType::DoubleScore), Start(), Bonus(BonusType::DoubleScore), Bonus(BonusType::DoubleScore), Bonus(BonusType::MaxPower); }, 3},
    {"DoubleBonusInRace", Kind::CollectDoubleBonusInRace,
     [] { Start(), Bonus(BonusType::DoubleScore), Start(), Bonus(BonusType::DoubleScore), Bonus(BonusType::DoubleScore); }, 2},
    {"MaxPowerBonus", Kind::CollectMaxPowerBonus, [] { Bonus(BonusType::MaxPower), Start(), Bonus(BonusType::MaxPower); }, 2},
    {"MaxPowerBonusInRace", Kind::CollectMaxPowerBonusInRace, [] { Start(), Bonus(BonusType::MaxPower), Start(), Bonus(BonusType::NoTraffic); }, 1},
    {"NoTrafficBonus", Kind::CollectNoTrafficBonus, [] { Bonus(BonusType::NoTraffic), Bonus(BonusType::DoubleScore); }, 1},
    {"NoTrafficBonusInRace", Kind::CollectNoTrafficBonusInRace, [] { Start(), Bonus(BonusType::NoTraffic), Bonus(BonusType::NoTraffic); }, 2},
    {"ScoreBonus", Kind::CollectScoreBonus, [] { Bonus(BonusType::Points_500), Bonus(BonusType::Points_1500), Bonus(BonusType::MaxPower); }, 2},
    {"ScoreBonusInRace", Kind::CollectScoreBonusInRace,
     [] { Start(), Bonus(BonusType::Points_500), Bonus(BonusType::Points_1500), Start(), Bonus(BonusType::Points_500); }, 2},
    {"Overtakes", Kind::OvertakeTraffic, [] { Start(), Repeat(3, [] { Publish(OvertakingEvent()); }), Start(), Repeat(2, [] { Publish(OvertakingEvent()); }); }, 5},
    {"OvertakesInRace", Kind::OvertakeTrafficInRace, [] { Start(), Repeat(3, [] { Publish(OvertakingEvent()); }), Start(), Repeat(2, [] { Publish(OvertakingEvent()); }); }, 3},
    {"BuyCar", Kind::BuyCar, [] { Publish(BuyCarEvent()), Publish(BuyCarEvent()); }, 2},
    {"RentCar", Kind::RentCar, [] { Publish(RentCarEvent()); }, 1},
    {"RentMapOneDay", Kind::RentMapOneDay, [] { Publish(RentMapEvent(1)), Publish(RentMapEvent(2)), Publish(RentMapEvent(0)); }, 2},
    {"RentMapTwoDays", Kind::RentMapTwoDays, [] { Publish(RentMapEvent(1)), Publish(RentMapEvent(2)), Publish(RentMapEvent(3)); }, 2},
    {"SignalInRace", Kind::SignalInRace, [] { Start(), Repeat(4, [] { Publish(SignalEvent()); }), Start(), Publish(SignalEvent()); }, 4},
    {"RepaintInterior", Kind::RepaintInterior, [] { Publish(RepaintInteriorCarEvent()), Publish(RepaintCarEvent()); }, 1},
    {"RepaintRims", Kind::RepaintRims, [] { Publish(RepaintCarRimsEvent()), Publish(RepaintCarRimsEvent()); }, 2},
    {"RepaintExterior", Kind::RepaintExterior, [] { Publish(RepaintCarEvent()), Publish(RepaintCarRimsEvent()); }, 1},
    {"ChangeSkin", Kind::ChangeSkin, [] { Publish(ChangeSkinEvent()); }, 1},
    {"LoginCountsItsOwnAttachment", Kind::Login, [] { Start(); }, 1},
    {"SpecsIncrease", Kind::SpecsIncrease,
     [] { Publish(SpecsEvent(Specs(0, 1, 0, 0), Specs(2, 0, 0, 0), Specs(5, 5, 5, 5))), Publish(SpecsEvent(Specs(2, 0, 0, 0), Specs(2, 0, 1, 1), Specs(5, 5, 5, 5))); }, 4},
    {"Multiplier1", Kind::SpeedMultiplier1, [] { for (float m : {1.0f, 1.1f, 1.2f, 1.3f, 1.5f}) Publish(SpeedMultiplierEvent(m)); }, 4},
    {"Multiplier2", Kind::SpeedMultiplier2, [] { for (float m : {1.0f, 1.1f, 1.2f, 1.3f, 1.5f}) Publish(SpeedMultiplierEvent(m)); }, 2},
    {"Multiplier3", Kind::SpeedMultiplier3, [] { for (float m : {1.0f, 1.1f, 1.2f, 1.3f, 1.5f}) Publish(SpeedMultiplierEvent(m)); }, 1},
    {"SpeedRecord", Kind::SpeedRecord, [] { Publish(ScoreEvent(5000, 9000, 10, 20, 187, 200)), Publish(ScoreEvent(10, 9000, 1, 20, 90, 200)); }, 187},
    {"DifferentCars", Kind::RaceDifferentCars, [] { Crash("a"), Crash("b"), Crash("a", "other"); }, 2},
    {"DifferentTracks", Kind::RaceTrack, [] { Crash("a", "Lakeside"), Crash("b", "Lakeside"), Crash("a", "Desert"); }, 2},
    {"TwoWayTraffic", Kind::TwoWayTraffic, [] { Crash("a", "m", true), Crash("a", "m", false), Crash("a", "m", true); }, 2},
    {"RewardedAd", Kind::RewardedAd,
     [] { Publish(RewardedAdEvent(Result::Succeed)), Publish(RewardedAdEvent(Result::Failed)), Publish(RewardedAdEvent(Result::Cancel)), Publish(RewardedAdEvent(Result::Succeed)); }, 2},
    {"DriveTime", Kind::DriveTimeOnTrack, [] { Start(), Drive(2), Crash(), Start(), Drive(1), Drive(2); }, 5},
    {"DriveTimeOneRideLosesACrashedRide", Kind::DriveTimeOnSingleTrack, [] { Start(), Drive(40), Crash(), Start(), Drive(5); }, 5, 60},
    {"DriveTimeInternal", Kind::DriveTimeWithInternalCamera, [] { Drive(3), Camera(1), Drive(3), Camera(2), Drive(2), Camera(1), Drive(1); }, 4},
    {"DriveTimeExternal", Kind::DriveTimeWithExternalCamera, [] { Camera(2), Drive(3), Camera(4), Drive(2), Camera(1), Drive(1); }, 5},
    {"DriveTimeOverSpeed", Kind::DriveTimeOverSpecificSpeed,
     [] {
       // A speed holds for the driving reported after it, so the speed event has to come before
       // its Drive. The 3 seconds at 120 count and the 2 seconds at 90 do not.
       Publish(CarSpeedChangedEvent(120)), Drive(3), Publish(CarSpeedChangedEvent(90)), Drive(2);
       // Going back up to 110 for 2 seconds does not raise the score either, which leaves 3 of the
       // 7 seconds driven.
       Publish(CarSpeedChangedEvent(110)), Drive(2);
     },
     3},
    {"DriveTimeInternalOneStretch", Kind::DriveTimeOnSingleTrackWithInternalCamera,
     [] { Camera(1), Drive(3), Camera(2), Drive(2), Camera(1), Drive(2), Drive(2); }, 4},
    {"DriveTimeExternalOneStretch", Kind::DriveTimeOnSingleTrackWithExternalCamera,
     [] { Camera(2), Drive(3), Camera(1), Camera(4), Drive(5); }, 5},
    {"DriveTimeAccelerating", Kind::DriveTimeAlwaysAccelerating,
     [] { Publish(GasButtonPressed(true)), Repeat(5, [] { Drive(1); }), Publish(GasButtonPressed(false)), Drive(2), Publish(GasButtonPressed(true)), Repeat(3, [] { Drive(1); }); }, 5},
    {"Drift", Kind::DriftScore, [] { Publish(DriftScoreEvent(100)), Publish(DriftScoreEvent(250)); }, 350},
    {"DriftExternal", Kind::DriftScoreExternalCamera, [] { Publish(DriftScoreEvent(100)), Camera(1), Publish(DriftScoreEvent(100)), Camera(2), Publish(DriftScoreEvent(50)); }, 50},
    {"DriftInternal", Kind::DriftScoreInternalCamera, [] { Camera(1), Publish(DriftScoreEvent(100)), Camera(4), Publish(DriftScoreEvent(50)); }, 100},
    {"DriftInRace", Kind::DriftScoreInRace,
     [] { Camera(1), Start(), Publish(DriftScoreEvent(100)), Publish(DriftScoreEvent(200)), Camera(2), Publish(DriftScoreEvent(50)); }, 300},
    {"DriftInRaceExternal", Kind::DriftScoreInRaceExternalCamera,
     [] { Camera(2), Start(), Publish(DriftScoreEvent(100)), Camera(1), Publish(DriftScoreEvent(500)), Camera(2), Publish(DriftScoreEvent(150)), Publish(DriftScoreEvent(20)); }, 170},
    {"DriftInRaceInternal", Kind::DriftScoreInRaceInternalCamera,
     [] { Camera(1), Start(), Publish(DriftScoreEvent(100)), Camera(2), Camera(1), Publish(DriftScoreEvent(60)); }, 100},
    {"EmptyNeverCounts", Kind::Empty, [] { Start(), Bonus(BonusType::MaxPower), Publish(OvertakingEvent()), Drive(5); }, 0},
    {"ClickerNeverCounts", Kind::Clicker, [] { Publish(OvertakingEvent()), Publish(SignalEvent()); }, 0},
    {"UnknownKindNeverCounts", static_cast<Kind>(56), [] { Publish(OvertakingEvent()), Publish(BuyCarEvent()); }, 0},
    {"ClampedAtTheGoal", Kind::OvertakeTraffic, [] { Repeat(5, [] { Publish(OvertakingEvent()); }); }, 3, 3},
};

// Holds no state of its own: each row builds its engine, factory and quest inside the test body,
// so rows do not hand objects to one another.
class TrackerCatalogueTest : public ::testing::TestWithParam<Case> {};

// Runs one row: create the quest, start tracking, play the events, compare the score. The score is
// read directly after the events with no engine step between, so counting has to happen while an
// event is being published.
TEST_P(TrackerCatalogueTest, TheKindCountsItsEvents) {
  // Declared first so that it is destroyed last, after the quest and the factory.
  engine::test::TestEngine engine;
  const Case& c = GetParam();
  QuestsFactory factory;
  auto quest = factory.CreateQuest(1, "{0}", c.goal, c.kind, "", nullptr);
  // Has to come before the events. It can also change a score by itself: the Login row expects 1
  // although its only event is a race start.
  quest->StartProgressTracking();
  c.events();
  EXPECT_EQ(quest->Progress().CurrentScore(), c.expected);
}

// The generator turns the row's name into part of the test's name. GoogleTest accepts only letters
// and digits there, without underscores, and wants each name once, so a new row needs a unique
// name of that form.
INSTANTIATE_TEST_SUITE_P(Kinds, TrackerCatalogueTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Contrasts two ways of counting: the overtakings of a ride are common to the counters attached to
// that kind, while the set of different cars belongs to one counter.
TEST(TrackerBehaviourTest, PerRideCountersKeepTheBestRideAndDistinctSetsArePerCounter) {
  engine::test::TestEngine engine;
  QuestsFactory factory;
  auto overtakes = factory.CreateQuest(1, "", 100, Kind::OvertakeTrafficInRace, "", nullptr);
  overtakes->StartProgressTracking();
  Start();
  Repeat(3, [] { Publish(OvertakingEvent()); });
  // Attached in the middle of a ride, a counter is raised to that ride's count.
  auto late = factory.CreateQuest(2, "", 100, Kind::OvertakeTrafficInRace, "", nullptr);
  // Three overtakings have already happened in this ride, and no new Start follows, so the ride's
  // count goes on from 3.
  late->StartProgressTracking();
  // The fourth overtaking of the ride: the late counter reads 4 as well, where counting only from
  // its own attachment would give 1.
  Publish(OvertakingEvent());
  EXPECT_EQ(late->Progress().CurrentScore(), 4);
  EXPECT_EQ(overtakes->Progress().CurrentScore(), 4);

  auto cars = factory.CreateQuest(3, "", 100, Kind::RaceDifferentCars, "", nullptr);
  cars->StartProgressTracking();
  Crash("a");
  // Joins after car "a" has crashed, so its set holds only "b" after the next crash while the
  // first counter's set holds both.
  auto moreCars = factory.CreateQuest(4, "", 100, Kind::RaceDifferentCars, "", nullptr);
  moreCars->StartProgressTracking();
  Crash("b");
  EXPECT_EQ(cars->Progress().CurrentScore(), 2);
  EXPECT_EQ(moreCars->Progress().CurrentScore(), 1);
  // A restored score is replaced by the size of the new set at the next crash.
  moreCars->StopProgressTracking();
  // Set while tracking is stopped, the way a saved score would be put back before tracking
  // resumes.
  moreCars->Progress().SetCurrentScore(9);
  moreCars->StartProgressTracking();
  // The result 1 shows two things: the 9 was replaced and not added to, and the earlier set with
  // "b" did not survive the restart, or the size would be 2.
  Crash("c");
  EXPECT_EQ(moreCars->Progress().CurrentScore(), 1);
}

// The driven total builds up in the tracker and is not counted anew for each quest; the second
// half checks what a crash does to single-ride counters on either side of their goal.
TEST(TrackerBehaviourTest, DriveTimeIsPerTrackerAndACompletedCounterIsNeverReset) {
  engine::test::TestEngine engine;
  QuestsFactory factory;
  auto warmUp = factory.CreateQuest(1, "", 1000, Kind::DriveTimeOnTrack, "", nullptr);
  warmUp->StartProgressTracking();
  // Brings the total to 500 seconds before the second quest exists.
  Drive(500);
  // Attached after 500 s in total, a 300 s quest completes at the next second.
  auto later = factory.CreateQuest(2, "", 300, Kind::DriveTimeOnTrack, "", nullptr);
  later->StartProgressTracking();
  // Attaching alone does not hand over the total; the score follows with the next drive event.
  EXPECT_EQ(later->Progress().CurrentScore(), 0);
  // The total becomes 501, beyond the goal of 300. Counted from its own attachment, the quest
  // would stand at 1 and not be reached.
  Drive(1);
  EXPECT_TRUE(later->Progress().IsProgressReached());

  // The two goals lie on either side of the 12 seconds driven below, so the same crash meets one
  // completed and one unfinished counter.
  auto oneRide = factory.CreateQuest(3, "", 10, Kind::DriveTimeOnSingleTrack, "", nullptr);
  auto unfinished = factory.CreateQuest(4, "", 60, Kind::DriveTimeOnSingleTrack, "", nullptr);
  oneRide->StartProgressTracking();
  unfinished->StartProgressTracking();
  Start();
  Drive(12);
  Drive(0.4f);  // 12.4 s rounds to 12
  // Ends the ride: the unfinished counter falls from 12 back to 0, while the completed one stays
  // at 10, where its goal had clamped it.
  Crash();
  EXPECT_EQ(oneRide->Progress().CurrentScore(), 10) << "a completed counter keeps its score";
  EXPECT_EQ(unfinished->Progress().CurrentScore(), 0);

  // The constructor accepts neither All nor Undefined as its camera type. The trackers are built
  // directly here because the check sits in the constructor.
  EXPECT_THROW(DriveOnTrackWithSpecificCameraTimeTracker(PlayerCameraType::All, true), std::logic_error);
  EXPECT_THROW(DriveOnTrackWithSpecificCameraTimeTracker(PlayerCameraType::Undefined, false), std::logic_error);
}

// Attaching and detaching are themselves the counted events, so no event is published in this test
// and the order of the calls decides the scores.
TEST(TrackerBehaviourTest, LoginCountsEveryChangeOfItsAttachedCounters) {
  engine::test::TestEngine engine;
  QuestsFactory factory;
  auto first = factory.CreateQuest(1, "", 10, Kind::Login, "", nullptr);
  auto second = factory.CreateQuest(2, "", 10, Kind::Login, "", nullptr);
  first->StartProgressTracking();
  second->StartProgressTracking();
  // The first counter was raised by its own attachment and by the second one, the second only by
  // its own.
  EXPECT_EQ(first->Progress().CurrentScore(), 2);
  EXPECT_EQ(second->Progress().CurrentScore(), 1);
  // Detaching counts too, but only for those still attached: the first goes from 2 to 3, and the
  // leaving counter keeps its 1.
  second->StopProgressTracking();
  EXPECT_EQ(first->Progress().CurrentScore(), 3);
  EXPECT_EQ(second->Progress().CurrentScore(), 1);
}

}  // namespace
}  // namespace quests
