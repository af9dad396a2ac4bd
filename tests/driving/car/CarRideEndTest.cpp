// The ride's end: which contacts crash the car, the crash's pause in real time, the
// results' sums and the map's records, doubling the coins, and the restart's coins,
// road index and direction.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driving/hunting/CarHunterSO.h"
#include "driving/hunting/CarHunterTarget.h"
#include "driving/hunting/CarHunterTargetCollider.h"
#include "driving/ui/UIRestartPanelView.h"
#include "driving/ui/UIRestartPanelViewItem.h"
#include "driving/ui/UIWinPanel.h"
#include "economy/analytics/PlayerAnalytics.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/popups/LastResult.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"
#include "tests/driving/car/CarTestRide.h"

namespace driving::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

engine::Vector2 At(const engine::Ref<engine::GameObject>& go) {
  return go->GetComponent<engine::RectTransform>()->AnchoredPosition();
}

// A contact with a body of another car, `kmh` faster towards the player car, with
// an impulse of `perStep` times the step time.
engine::Collision Hit(float kmh, float perStep, const char* name = "col") {
  // The shape sits on a child whose name the caller picks, while the body sits on the parent.
  // Tests tell a traffic car ("col") from another player ("MPcolExt") by that child's name alone.
  engine::GameObject* other = engine::GameObject::Create("other");
  auto* body = other->AddComponent<engine::Rigidbody>();
  engine::GameObject* shape = engine::GameObject::Create(name, other->transform());
  engine::Collision c;
  c.collider = shape->AddComponent<engine::BoxCollider>();
  c.rigidbody = body;
  c.gameObject = other;
  // Engine speeds are in metres per second, so 60 km/h becomes 60 / 3.6 = 16.67. The minus sign
  // points the motion along negative Z.
  c.relativeVelocity = Vector3(0.0f, 0.0f, -kmh / 3.6f);
  // An impulse is force times time. Multiplying by the step here means that impulse divided by
  // step gives back `perStep`, so a row of 150 stays 150 whatever fixed step the engine runs with.
  c.impulse = Vector3(0.0f, 0.0f, perStep * engine::Time::FixedDeltaTime());
  return c;
}

TEST(CarRideEndTest, OnlyAHardFastContactCrashesTheCarAndEveryRuleCanStopIt) {
  CarTestRide ride(7, 0);
  ride.ClearRoad();
  ASSERT_TRUE(ride.Started());
  Car& car = *ride.car;
  // One contact together with the switches in force when it happens; `crash` is the expected
  // outcome.
  struct Case {
    const char* what;
    float kmh, perStep;
    bool god, noCrash, friendlyFire;
    const char* name;
    bool crash;
  };
  // The first row crashes and the next five each change one value of it, which is enough to
  // prevent the crash. The last row adds friendly fire to the one before and crashes again. The
  // rows at exactly 100 and 50 pin both limits as strict: the limit itself does not crash.
  const Case cases[] = {
      {"hard and fast", 60.0f, 150.0f, false, false, false, "col", true},
      {"impulse per step of exactly 100", 60.0f, 100.0f, false, false, false, "col", false},
      {"relative speed of exactly 50 km/h", 50.0f, 150.0f, false, false, false, "col", false},
      {"god mode", 60.0f, 150.0f, true, false, false, "col", false},
      {"a no-crash room", 60.0f, 150.0f, false, true, false, "col", false},
      {"another player, no friendly fire", 60.0f, 150.0f, false, false, false, "MPcolExt", false},
      {"another player, friendly fire", 60.0f, 150.0f, false, false, true, "MPcolExt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three switches are written for each row, so a setting from the previous row cannot
    // decide this one.
    car.SetGod(c.god);
    car._noCrashGame = c.noCrash;
    car._friendlyFire = c.friendlyFire;
    // Silenced first, so a horn playing after the contact was started by this contact and not by
    // an earlier row.
    car.trafficHorn->Stop();
    car.OnCollisionEnter(Hit(c.kmh, c.perStep, c.name));
    EXPECT_EQ(car.crash, c.crash);
    // Holds for each row: a contact leaves the drift mode at -1 whether or not it crashes the car.
    EXPECT_EQ(car.driftMode, -1);
    if (c.crash) {
      EXPECT_TRUE(car.crashSound->IsPlaying());
      // A crashed car would spoil the following rows, so the ride is restarted and run until it
      // has started again. The final -1 leaves the place on the road to the car.
      car.Restart(-1.0f, false, false, -1);
      ASSERT_TRUE(ride.Started());
    } else if (!c.noCrash && std::string(c.name) == "col") {
      // Reached by the weak, the slow and the god mode contacts. The no-crash room and the other
      // player's shape are left out of the horn check.
      EXPECT_TRUE(car.trafficHorn->IsPlaying()) << "the traffic car honks";
    }
  }
  // A contact without a body of the other side never crashes.
  car.SetGod(false);
  car._noCrashGame = car._friendlyFire = false;
  engine::Collision wall = Hit(60.0f, 150.0f);
  // Speed and impulse are those of the crashing first row, so the missing body is the one thing
  // that can prevent the crash.
  wall.rigidbody = nullptr;
  car.OnCollisionEnter(wall);
  EXPECT_FALSE(car.crash);
}

TEST(CarRideEndTest, TheResultsOpenAfterOneAndAHalfSecondsOfRealTime) {
  CarTestRide ride(7, 0);
  ride.ClearRoad();
  ASSERT_TRUE(ride.Started());
  Car& car = *ride.car;
  engine::Time::SetTimeScale(0.25f);  // the pause does not follow the game's clock
  car.OnCollisionEnter(Hit(60.0f, 150.0f));
  ASSERT_TRUE(car.crash);
  // Read before any further step, so the measured pause starts in the very frame of the contact.
  const double crashed = engine::Time::RealtimeSinceStartup();
  // The limit of 300 frames is 5 s. A pause counted on the slowed clock would need 1.5 / 0.25 = 6
  // s and would already fail here.
  ASSERT_TRUE(ride.engine.StepUntil([&] { return car.RestartPanel->ActiveSelf(); }, 300));
  // The panel can open only on a frame, so the measured time may be off by one frame of 1/60 s.
  EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - crashed, 1.5, 1.0 / 60.0 + 1e-6);
  EXPECT_FALSE(car.MainPanel->ActiveSelf());
  // It slides in from above; the side boxes follow once it is nearly there.
  EXPECT_EQ(At(car.RestartPanel), Vector2(0.0f, 720.0f));
  ride.engine.Step();
  // One frame covers 7/60 of the way, which leaves 720 * 53/60 = 636.
  EXPECT_NEAR(At(car.RestartPanel).y, 720.0f * (1.0f - 7.0f / 60.0f), 1.0f);
  // Still at its starting place: the panel has moved but is far from its goal, so the side box
  // waits.
  EXPECT_EQ(At(car.rightScoreTransform), Vector2(300.0f, 0.0f));
  ride.engine.Step(60);
  // At the same rate, 61 frames leave 720 * (53/60)^61, about 0.4.
  EXPECT_LT(At(car.RestartPanel).y, 1.0f);
  EXPECT_LT(std::fabs(At(car.rightScoreTransform).x), 300.0f);
  ride.engine.Step(120);
  EXPECT_LT(std::fabs(At(car.leftScoreTransform).x), 1.0f);
}

// Brings a ride to its start on an empty road and collects the score events, so that each test can
// end the ride with known figures. The ride is a member and is built afresh for each test.
class CarResultsTest : public ::testing::Test {
 protected:
  CarResultsTest() {
    ride.ClearRoad();
    // EXPECT is used because a googletest ASSERT returns from its function and does not compile in
    // a constructor.
    EXPECT_TRUE(ride.Started());
    quests::QuestsContext::EventBus().AddListener<quests::ScoreEvent>(
        [this](const quests::ScoreEvent& e) { scores.push_back(e); });
  }
  // The ride of the example: 1000 collected, 60.9 s, odometer 100, top speed 200,
  // best drift 300, 10 overtakes, longest drift 4.5 s, multiplier 1.43, one "500c".
  void EndExampleRide() {
    // The figures are written straight into the car instead of being driven, which makes the sums
    // exact. All of them must be set before the panel opens, because opening it adds them up.
    Car& car = *ride.car;
    car.crash = true;
    car.score = 1000;
    car._timeOfTrip = 60.9f;
    // Differs from the trip time on purpose of the check: the time row must show 60.9, so a mix-up
    // of the two durations would be noticed.
    car._raceDuration = 62.4f;
    car._passedDistanceOdometer = 100.0f;
    car.maxSpeed = 200;
    car.maxDriftScore = 300;
    car._overtakeCount = 10;
    car._maxDriftDuration = 4.5f;
    car.scoreMultiplier = 1.43f;
    car._collectedBonusesTypes = {quests::BonusType::Points_500};
    // Called directly, so the results are there at once without waiting out the pause after a
    // crash.
    car.OpenRestartPanel();
  }
  // The item is dereferenced unchecked, so `type` must be one that the panel has a row for.
  UIRestartPanelViewItem& Row(PanelViewItemType type) {
    return *ride.car->_uIWinPanel->PanelView()->GetViewItem(type);
  }

  CarTestRide ride{7, 0};
  std::vector<quests::ScoreEvent> scores;
};

TEST_F(CarResultsTest, TheEndSumsFollowTheRowsAndTheRecordComparesTheCollectedScore) {
  // A stored record above the ride's collected score but below its total.
  MapRecordsLoader::Instance()->SaveRecords({"Lakeside", 1500, 100, 150});
  // The catalogue that offers the ride's car, whose picture the results show.
  framework::GameContext* context = framework::GameContext::Instance();
  // Has to be in place before the example ride ends, since the results are filled while the panel
  // opens.
  context->resourceProvider = context->gameObject()->AddComponent<economy::ResourceProvider>();
  context->resourceProvider->SetCarList({CarResource::Load("Cars/rookie")});
  EndExampleRide();
  const Car& car = *ride.car;
  // The car's score is replaced by the total of the money column: 1000 + 300 + 33 + 200 + 300 + 50
  // + 20 + 14 + 20 = 1937.
  EXPECT_EQ(car.score, 1937);
  struct Expect {
    PanelViewItemType type;
    const char* amount;
    const char* money;
  };
  // The money fits whole units: 60.9 s pays 60 * 5 = 300 and a 4.5 s drift pays 4 * 5 = 20, while
  // 100 / 3 is cut to 33 and 1.43 * 10 to 14. Ten overtakes pay 5 each. The amounts keep one
  // decimal, so 1.43 shows as 1.4.
  const Expect rows[] = {
      {PanelViewItemType::CollectedMoney_Score, "", "1000"}, {PanelViewItemType::TimeOfTrip, "60.9", "300"},
      {PanelViewItemType::PassedDistanceOdometer, "100", "33"}, {PanelViewItemType::MaxSpeed, "200", "200"},
      {PanelViewItemType::MaxDriftScore, "300", "300"},        {PanelViewItemType::OvertakeCount, "10", "50"},
      {PanelViewItemType::MaxDriftDuration, "4.5", "20"},       {PanelViewItemType::ScoreMultiplier, "1.4", "14"},
      {PanelViewItemType::BonusPoints_500, "1", "20"},          {PanelViewItemType::BonusPoints_1500, "0", "0"},
      {PanelViewItemType::BonusDoubleScore, "0", "0"},          {PanelViewItemType::TOTAL, "", "1937"},
  };
  for (const Expect& e : rows) {
    SCOPED_TRACE(static_cast<int>(e.type));
    EXPECT_EQ(Row(e.type)._textAmount->text(), e.amount);
    EXPECT_EQ(Row(e.type)._textMoney->text(), e.money);
  }
  MapRecordsSaveData record;
  MapRecordsLoader::Instance()->LoadRecords("Lakeside", record);
  EXPECT_EQ(record.maxScore, 1500) << "1000 collected does not beat it, though the total does";
  // Each record is judged on its own: speed and drift are replaced although the score record
  // stays.
  EXPECT_EQ(record.maxSpeed, 200);
  EXPECT_EQ(record.maxDrift, 300);
  EXPECT_EQ(car.txtRestartScore->text(), "1937");
  // The stored record is shown, even though the total beside it is higher.
  EXPECT_EQ(car.txtRestartHighScore->text(), "1500");
  EXPECT_EQ(car.txtRestartHighSpeed->text(), "200");
  ASSERT_EQ(scores.size(), 1u);
  // The event carries the total as the current score but the record as the maximum, so the current
  // one may be the larger, as here.
  EXPECT_EQ(scores[0].CurrentScore, 1937);
  EXPECT_EQ(scores[0].MaxScore, 1500);
  EXPECT_EQ(scores[0].MaxSpeedScore, 200);
  // Comparing parsed JSON instead of text keeps the check independent of key order and spacing.
  auto last = nlohmann::json::parse(engine::PlayerPrefs::GetString(economy::LastResult::PrefsKey));
  EXPECT_EQ(last, nlohmann::json::parse(R"({"score":1937,"maxSpeed":200,"maxDrift":300,"sceneName":"Lakeside"})"));
  EXPECT_TRUE(car.RestartPanel->ActiveSelf());
  // The session car's picture, and the coin balance the ride's coins will join.
  const engine::Image* picture = car._uIWinPanel->PanelView()->_carImage.Get();
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->Enabled());
  EXPECT_NE(picture->sprite(), nullptr);
  engine::GameObject* balance = engine::GameObject::Find("coinsBalance");
  ASSERT_NE(balance, nullptr);
  // The balance shown is the stored one; the 1937 of this ride is not part of it yet.
  EXPECT_EQ(balance->GetComponentInChildren<engine::Text>()->text(), std::to_string(CarTestRide::Coins()));
}

TEST_F(CarResultsTest, DoubleCoinsPaysOnceAndTheNextRideOrHomeBanksTheCoins) {
  EndExampleRide();
  Car& car = *ride.car;
  // Taken as a starting value, so the later check counts this restart and not the races stored
  // before.
  const int races = economy::PlayerAnalytics::TotalRaceCount();
  // Two calls in a row stand for a repeated press. The first turns 1937 into 3874; without the
  // guard the second would make it 7748.
  car.DoubleCoin();
  car.DoubleCoin();
  EXPECT_EQ(car.score, 3874) << "doubled once";
  EXPECT_EQ(Row(PanelViewItemType::TOTAL)._textMoney->text(), "3874");
  EXPECT_EQ(car.txtRestartScore->text(), "3874");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(economy::LastResult::PrefsKey)) << "no return reward follows";
  EXPECT_TRUE(car.CoinsDoubled());

  // The coins are banked only when the next ride starts.
  EXPECT_EQ(CarTestRide::Coins(), 1000);
  // Restarting moves the score to the stored coins, 1000 + 3874 = 4874, clears it and counts one
  // race.
  car.Restart(-1.0f, false, false, -1);
  EXPECT_EQ(CarTestRide::Coins(), 1000 + 3874);
  EXPECT_EQ(car.score, 0);
  EXPECT_FALSE(car.CoinsDoubled()) << "a new ride may double its own coins";
  EXPECT_EQ(economy::PlayerAnalytics::TotalRaceCount(), races + 1);

  // Going home banks the next ride's coins as well.
  ASSERT_TRUE(ride.Started());
  // Set after the start, because a restart has just cleared the score. No results panel opens on
  // this path, so exactly 250 is banked, without the bonuses of the rows.
  car.score = 250;
  car.GoHome();
  EXPECT_EQ(CarTestRide::Coins(), 1000 + 3874 + 250);
  EXPECT_EQ(car.score, 0);
}

TEST(CarRestartTest, ForcedRoadIndicesAndTheThirdsOfScenesOneAndThree) {
  CarTestRide ride(7, 0, "Lakeside", "rookie", {}, "1");
  ASSERT_TRUE(ride.Started());
  Car& car = *ride.car;
  // Finds the path vertex the car stands on. It works right after a restart, before any step has
  // moved the car off its vertex.
  auto indexOfPlace = [&] {
    VertexPath& path = ride.Path();
    const Vector3 at = car.transform()->Position();
    // The loop's last vertex lies on its first: the search prefers the last.
    for (int i = path.NumPoints() - 1; i >= 0; --i) {
      // The distance is squared, so 1e-6 means closer than 0.001 units.
      if ((path.GetPositionAtIndex(i) - at).SqrMagnitude() < 1e-6f) return i;
    }
    // No vertex matches, which fails the checks of the callers, since they expect an index of 0 or
    // more.
    return -1;
  };
  const int n = ride.Path().NumPoints();
  struct Forced {
    // The index handed to Restart and the index found afterwards. Indices outside the path are
    // pulled to its ends: -2 goes to 0 and n + 40 to n - 1, and both are found as n - 1.
    int asked, placed;
  };
  // Index 0 shows as the last one, where the loop closes.
  for (const Forced& f : {Forced{5, 5}, Forced{-2, n - 1}, Forced{n + 40, n - 1}}) {
    car.Restart(-1.0f, false, false, f.asked);
    EXPECT_EQ(indexOfPlace(), f.placed) << "asked " << f.asked;
  }
  int flips = 0;
  bool flipped = ride.traffic->isFlipped();
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    car.Restart(-1.0f, false, false, -1);
    // Counts changes from one restart to the next, not how often the traffic is flipped. The old
    // direction must be compared before the next line overwrites it.
    if (ride.traffic->isFlipped() != flipped) ++flips;
    flipped = ride.traffic->isFlipped();
    const int index = indexOfPlace();
    ASSERT_GE(index, 0);
    seen.insert(index);
    if (flipped) {
      // The division cuts off: with n = 100 a flipped ride starts at 33 or later, and an unflipped
      // one from 1 to 65.
      EXPECT_GE(index, n / 3) << "never in the first third when flipped";
    } else {
      EXPECT_GE(index, 1);
      EXPECT_LT(index, 2 * (n / 3)) << "never in the last third";
    }
  }
  // Guards against a start that keeps to a few places and would still meet the bounds above.
  EXPECT_GT(seen.size(), 50u);
  // The traffic flips its direction three times in ten.
  EXPECT_GT(flips, 35);
  // 200 restarts at 0.3 give 60 flips on average; 25 either way leaves room for chance, and the
  // seed keeps the count the same from run to run.
  EXPECT_LT(flips, 85);
}

}  // namespace
}  // namespace driving::testing
