// The traffic's operations: ride start, lane lists and lane-change room, bonus
// pick-ups, the road copies, the player car and the traffic car templates.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "driving/car/Car.h"
#include "driving/car/PlayerCarTemplates.h"
#include "driving/driver/GameController.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/driving/car/CarTestRide.h"
#include "tests/driving/traffic/TrafficTestRide.h"

namespace driving {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::TrafficTestRide;

// Gives each test a fresh one-way ride on Lakeside at traffic amount 0. The reference is taken
// from the ride, so ride has to stay declared before it.
struct TrafficTest : ::testing::Test {
  TrafficTestRide ride{"Lakeside"};
  Traffic& traffic = *ride.traffic;

  // Idle cars standing in for active ones in a lane list, at the given distances.
  std::vector<Bot*> Lane(int lane, const std::vector<float>& distances, float speed = 80.0f) {
    // Cars move from the back of the pool to the end of the lane without sorting, so the distances
    // must be given in path order and the pool must hold enough cars. The returned pointers keep
    // that order.
    std::vector<Bot*> cars;
    auto& list = traffic.roadLines[static_cast<std::size_t>(lane)];
    for (float distance : distances) {
      Bot* bot = traffic.pool.back().Get();
      traffic.pool.pop_back();
      bot->closestDistance.x = distance;
      bot->speed = speed;
      list.emplace_back(bot);
      cars.push_back(bot);
    }
    return cars;
  }
};

// Looks at the scene before a ride starts: the whole fleet waits in the pool and the bonuses are
// switched off under their expected names.
TEST_F(TrafficTest, OneCopyOfTheRoadIsInUseAndTheOtherSwitchedOff) {
  EXPECT_TRUE(traffic.isInitialized);
  EXPECT_EQ(traffic.pool.size(), traffic.trafficCars.size());
  ASSERT_TRUE(traffic.path);
  EXPECT_TRUE(traffic.path->gameObject()->ActiveSelf());
  // The path in use is one of the two copies, so comparing it with the original tells which one
  // has to be inactive.
  Pathwright* other = traffic.path == traffic.pathOrig ? traffic.pathFlip.Get() : traffic.pathOrig.Get();
  EXPECT_FALSE(other->gameObject()->ActiveSelf());
  for (std::size_t i = 0; i < traffic.bonuses.size(); ++i) {
    EXPECT_EQ(traffic.bonuses[i]->Name(), Traffic::BonusNames[i]);
    EXPECT_FALSE(traffic.bonuses[i]->ActiveSelf());
  }
}

// Flipping is a toggle: the second call has to lead back to the copy the ride began with.
TEST_F(TrafficTest, FlippingSwitchesToTheOtherRoadCopy) {
  const bool flipped = traffic.isFlipped();
  traffic.FlipDirection();
  EXPECT_NE(traffic.isFlipped(), flipped);
  EXPECT_TRUE(traffic.path->gameObject()->ActiveSelf());
  traffic.FlipDirection();
  EXPECT_EQ(traffic.isFlipped(), flipped);
}

// Start puts the player at 600 and the tracked point at 800. The single step leaves the player
// where it is, so the cars are expected from 619 to just below 800.
TEST_F(TrafficTest, ARideStartFillsEveryLaneUpToTheTrackedPoint) {
  ride.Start(600.0f);
  ride.engine.Step(1);
  const VertexPath& path = ride.Path();
  for (std::size_t lane = 0; lane < traffic.roadLines.size(); ++lane) {
    ASSERT_FALSE(traffic.roadLines[lane].empty()) << "lane " << lane;
    for (const auto& bot : traffic.roadLines[lane]) {
      const float ahead = path.DistanceBetweenDistances(bot->closestDistance.x, ride.distance, true);
      EXPECT_GE(ahead, 19.0f);
      EXPECT_LT(ahead, 200.0f);
      EXPECT_EQ(bot->line, traffic.lines[lane]);
    }
  }
}

TEST(TrafficDensityTest, TheTrafficAmountStaysWithinTheSlidersRange) {
  // Amounts are held to -5 to 5 before they are scaled: 12 counts as 5 and gives 100, -9 counts as
  // -5 and gives -40. Within the range 3 gives 3 * 20 = 60 and -2 gives -2 * 8 = -16.
  for (const auto& [wanted, density] : {std::pair{12, 100}, std::pair{-9, -40}, std::pair{3, 60}, std::pair{-2, -16}}) {
    TrafficTestRide ride("Lakeside", {.trafficAmount = wanted});
    EXPECT_EQ(ride.traffic->trafficAmountF, density) << "traffic amount " << wanted;
  }
}

TEST(TrafficDensityTest, AtHighDensityTheEmptyGapRangeGivesItsLowerBound) {
  // Traffic 5 makes F = 100, which leaves [20, 0) for the short gaps: every car starts
  // 20 behind the next, and the first lanes take every car.
  TrafficTestRide ride("Lakeside", {.trafficAmount = 5});
  Traffic& traffic = *ride.traffic;
  ASSERT_EQ(traffic.trafficAmountF, 100);
  ride.Start(600.0f);
  ride.engine.Step(1);
  const VertexPath& path = ride.Path();
  for (std::size_t lane = 0; lane < 2; ++lane) {
    const auto& cars = traffic.roadLines[lane];
    // Makes sure that at least five gaps are compared, as a short lane would pass the loop below
    // without proving much.
    ASSERT_GE(cars.size(), 6u);
    for (std::size_t i = 1; i < cars.size(); ++i) {
      // Measured with its sign from the car listed before, so a value near +20 proves both the gap
      // and that the list runs forward along the path.
      EXPECT_NEAR(path.DistanceBetweenDistances(cars[i]->closestDistance.x, cars[i - 1]->closestDistance.x, true),
                  20.0f, 0.6f);
    }
    EXPECT_EQ(traffic.randLineDist[lane], 20.0f);
  }
}

TEST_F(TrafficTest, CarsJoinALaneListInDistanceOrder) {
  // Distances are counted back from the end of the loop, so the lane's three cars stand on both
  // sides of the point where distances start again at 0.
  const float end = ride.Path().length;
  std::vector<Bot*> cars = Lane(0, {end - 30.0f, end - 10.0f, 15.0f});
  Bot* newcomer = traffic.pool.back().Get();
  // Reads the lane as plain pointers, so that a whole order can be compared at once.
  const auto order = [&] {
    std::vector<Bot*> list;
    for (const auto& bot : traffic.roadLines[0]) list.push_back(bot.Get());
    return list;
  };
  // The list wraps round the end of the loop: end - 10 lies before 15.
  traffic.InsertBotToLineList(newcomer, 2.0f, 0);
  // 2 lies past the end of the loop, after end - 10 and before 15, so the newcomer becomes third.
  // By its bare number it would have come first.
  EXPECT_EQ(order(), (std::vector<Bot*>{cars[0], cars[1], newcomer, cars[2]}));
  // Taken out before the next insertion; otherwise the lane would hold the same car twice.
  traffic.RemoveBotFromLineList(newcomer, 0);
  traffic.InsertBotToLineList(newcomer, end - 50.0f, 0);
  // 50 before the end is behind the rearmost car at end - 30, so it goes to the front of the list
  // although its number is the largest.
  EXPECT_EQ(order().front(), newcomer);
  traffic.RemoveBotFromLineList(newcomer, 0);
  traffic.InsertBotToLineList(newcomer, 40.0f, 0);
  // 40 lies beyond the foremost car at 15.
  EXPECT_EQ(order().back(), newcomer);
}

TEST_F(TrafficTest, ALaneChangeNeedsRoomAroundTheCarInTheTargetLane) {
  // The tracked point runs 200 ahead of the player, so this places the player at 500, level with
  // the other car.
  traffic.trafficDistPos[0] = 700.0f;
  const Bot* other = Lane(1, {500.0f}).front();
  // The front and rear ends of the other car, f and k, come from its own sizes, so the gaps below
  // hold for whichever model the pool hands out.
  const float f = 500.0f + other->frontSize;
  const float k = 500.0f - other->backSize;
  struct Case {
    const char* what;
    float front, back, speed;
    bool allowed;
  };
  // The cases use a car 4 long. At equal speed 15 behind or 14 ahead is enough and 8 is too little
  // on either side. Being 40 slower makes even 20 ahead too close, since the car behind would
  // catch up. The first case has its rear at 636, 136 ahead of the player, and is refused for that
  // alone.
  const std::vector<Case> cases = {
      {"more than 130 ahead of the player", 640.0f, 636.0f, 80.0f, false},
      {"15 behind it", k - 15.0f, k - 19.0f, 80.0f, true},
      {"8 behind it", k - 8.0f, k - 12.0f, 80.0f, false},
      {"14 ahead of it", f + 18.0f, f + 14.0f, 80.0f, true},
      {"8 ahead of it", f + 12.0f, f + 8.0f, 80.0f, false},
      {"20 ahead of it, 40 slower", f + 24.0f, f + 20.0f, 40.0f, false},
      {"beside it", f - 1.0f, k + 1.0f, 80.0f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(traffic.CouldChangeLine(c.front, c.back, c.speed, 1), c.allowed) << c.what;
  // The same position that is refused in lane 1 is granted here, because the cars of the target
  // lane alone count.
  EXPECT_TRUE(traffic.CouldChangeLine(f - 1.0f, k + 1.0f, 80.0f, 2)) << "an empty lane";
}

TEST_F(TrafficTest, BonusesAppearAtTheTrackedPointAndGoOnceThePlayerIsPast) {
  ride.Start(300.0f);
  GameObject* placed = nullptr;
  // The player stands still, so the tracked point stays at 500 while up to 20 s pass.
  for (int frame = 0; frame < 20 * 60 && !placed; ++frame) {
    ride.Drive(0.0f);
    for (const auto& bonus : traffic.bonuses) {
      if (bonus->ActiveSelf()) placed = bonus.Get();
    }
  }
  ASSERT_NE(placed, nullptr);
  // A bonus must not appear during the first ten seconds.
  EXPECT_GE(engine::Time::UnscaledTime(), 10.0f);
  const VertexPath& path = ride.Path();
  const Vector3 position = placed->transform()->Position();
  const engine::Vector2 nearest = path.GetClosestDistance(position, -1, false);
  // The bonus has no stored distance to read, so its position is projected back onto the path; it
  // has to lie 200 ahead of the player.
  EXPECT_NEAR(path.DistanceBetweenDistances(nearest.x, ride.distance + 200.0f, false), 0.0f, 0.5f);
  EXPECT_EQ(traffic.freeBonuses.size(), 4u);
  // The player drives on; 50 past the bonus it leaves the road for the free ones.
  while (path.DistanceBetweenDistances(ride.distance, nearest.x, true) < 49.0f) ride.Drive(100.0f);
  // At 100 km/h and 60 frames a second the player moves about 0.46 a frame, so the loop above
  // stops between 49 and 49.5 past the bonus, just short of the 50 at which it goes.
  EXPECT_TRUE(placed->ActiveSelf());
  for (int frame = 0; frame < 60 && placed->ActiveSelf(); ++frame) ride.Drive(100.0f);
  EXPECT_FALSE(placed->ActiveSelf());
  // A returned bonus is put back at the origin and not merely hidden.
  EXPECT_EQ(placed->transform()->Position(), Vector3::Zero());
  EXPECT_EQ(traffic.freeBonuses.size(), 5u);
}

TEST_F(TrafficTest, TheNoTrafficBonusKeepsNewCarsAwayButLetsOthersDriveOn) {
  ride.Start(300.0f);
  // Lets cars start before the bonus is switched on; the check below confirms that some are on the
  // road, without which the test would prove nothing.
  ride.engine.Step(1);
  traffic.noTraffic = true;
  std::size_t idle = traffic.pool.size();
  ASSERT_LT(idle, traffic.trafficCars.size());
  for (int frame = 0; frame < 30 * 60; ++frame) {
    ride.Drive(160.0f);
    // The pool may grow as cars drop out of the window but must not shrink from one frame to the
    // next, since a smaller pool means that a car was sent out.
    ASSERT_GE(traffic.pool.size(), idle) << "a car started";
    idle = traffic.pool.size();
  }
  // 30 s at 160 km/h are about 1330 along the path, far more than the 300 of road kept behind the
  // tracked point, so the whole fleet has to be back.
  EXPECT_EQ(idle, traffic.trafficCars.size());
}

TEST(PlayerCarSpawnTest, TheChosenCarIsSpawnedAndBoundToTheGameController) {
  testing::CarTestRide ride;
  ASSERT_NE(ride.car, nullptr);
  EXPECT_EQ(ride.car->config()->m_id, "rookie");
  const auto* controller = GameObject::Find("GameController")->GetComponent<GameController>();
  ASSERT_NE(controller, nullptr);
  // Compares addresses: the controller must hold this very car, not another of the same model.
  EXPECT_EQ(controller->BoundCar(), ride.car);
  EXPECT_TRUE(ride.engine.HasLog("Car spawned: " + ride.car->Name()));
}

TEST_F(TrafficTest, AMissingPlayerCarTemplateIsLoggedAndAShippedCarStandsIn) {
  // The traffic ride registers the traffic templates alone, so the player cars have to be added
  // before one can be spawned.
  PlayerCarTemplates::Register();
  GameObject* car = traffic.SpawnCar("no-such-car");
  ASSERT_NE(car, nullptr);
  const Car* standIn = car->GetComponent<Car>();
  ASSERT_NE(standIn, nullptr);
  // The first shipped car, in the order of the car assets.
  EXPECT_EQ(standIn->config()->m_id, "coupe");
  EXPECT_TRUE(ride.engine.HasLog("no player car template 'PlayerCars/no-such-car'", engine::LogType::Error));
  EXPECT_EQ(GameObject::Find("GameController")->GetComponent<GameController>()->BoundCar(), standIn);
}

TEST(MultiplayerTrafficTest, APlayerWhoIsNotTheRoomsMasterRunsNoTraffic) {
  TrafficTestRide ride("Lakeside", {.multiplayer = true});
  Traffic& traffic = *ride.traffic;
  // The rest of the test depends on this: a room's master would run the traffic itself.
  ASSERT_FALSE(ride.network->IsMasterClient());
  EXPECT_FALSE(traffic.TwoWayMode());
  EXPECT_TRUE(traffic.trafficCars.empty()) << "the master's cars come as replicas";
  EXPECT_EQ(traffic.trafficDistPos.size(), 1u);
  ride.Start(300.0f);
  EXPECT_TRUE(traffic.noTraffic);
  // Bonuses still appear, but never the one that would switch the room's traffic off.
  traffic.freeBonuses = {traffic.bonuses[3]};
  // With one bonus left to choose from, 25 s without it show that it is held back and not just
  // unlucky in the draw.
  for (int frame = 0; frame < 25 * 60; ++frame) {
    ride.Drive(100.0f);
    ASSERT_FALSE(traffic.bonuses[3]->ActiveSelf());
    for (const auto& lane : traffic.roadLines) ASSERT_TRUE(lane.empty());
  }
  traffic.freeBonuses = {traffic.bonuses[0]};
  // The counterpart: with a permitted bonus in the same place one does appear, so the silence
  // before was not caused by bonuses being off altogether.
  ASSERT_TRUE(ride.engine.StepUntil([&] { return traffic.bonuses[0]->ActiveSelf(); }, 40 * 60));
}

TEST(TrafficCarTemplatesTest, EveryTemplateIsADrivableCarAtTheOriginFacingForward) {
  engine::test::TestEngine engine;
  TrafficCarTemplates::Register();
  const int trafficLayer = engine::LayerMask::NameToLayer("traffic");
  const int sensorLayer = engine::LayerMask::NameToLayer("Sensor");
  // Pairs of kind and body length. Templates that share both fall together, so a kind that came in
  // two lengths would add a pair to the count.
  std::set<std::pair<int, float>> shapes;
  for (int i = 0; i < TrafficCarTemplates::TemplateCount; ++i) {
    SCOPED_TRACE(TrafficCarTemplates::Key(i));
    GameObject* car = engine::Resources::Instantiate(TrafficCarTemplates::Key(i));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->transform()->Position(), Vector3::Zero());
    EXPECT_EQ(car->transform()->Forward(), Vector3::Forward());
    EXPECT_EQ(car->Layer(), trafficLayer);
    Bot* bot = car->GetComponent<Bot>();
    ASSERT_NE(bot, nullptr);
    for (const char* part : {"FL", "FR", "BL", "BR", "rAxle", "RLight", "LLight", "body"}) {
      EXPECT_NE(car->transform()->FindDeep(part), nullptr) << part;
    }
    // The driver measures its car by the body collider, idle as a trigger.
    ASSERT_TRUE(bot->col);
    EXPECT_EQ(bot->col->Name(), "col");
    EXPECT_EQ(bot->col->gameObject()->Layer(), trafficLayer);
    EXPECT_TRUE(bot->col->IsTrigger());
    // Lane changes measure gaps from these two sizes, so together they have to make up the body's
    // full length.
    EXPECT_FLOAT_EQ(bot->backSize + bot->frontSize, bot->col->Size().z);
    EXPECT_TRUE(bot->r->IsKinematic());
    // The overtake sensor is a trigger on its own layer.
    engine::Transform* sensor = car->transform()->FindDeep("sensor");
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->gameObject()->Layer(), sensorLayer);
    auto* trigger = sensor->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
    // The sensor has to be more than 6 wider than the body: a body 2 wide needs one of over 8.
    EXPECT_GT(trigger->Size().x, bot->col->Size().x + 6.0f);
    shapes.insert({static_cast<int>(TrafficCarTemplates::KindOf(i)), bot->col->Size().z});
  }
  // Four kinds, each of its own length.
  EXPECT_EQ(shapes.size(), 4u);
}

TEST(TrafficCarTemplatesTest, TheOvertakeSensorMeetsOnlyThePlayer) {
  engine::test::TestEngine engine;
  TrafficCarTemplates::ConfigureSensorLayer();
  const int sensor = engine::LayerMask::NameToLayer("Sensor");
  // The getter answers whether a pair of layers is ignored, so false means that the sensor and the
  // player do meet.
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(sensor, engine::LayerMask::NameToLayer("player")));
  // The sensor's own layer is in the list too, so the sensors of two cars passing each other do
  // not react.
  for (const char* other : {"Default", "traffic", "Sensor", "ResetOpponent"}) {
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(sensor, engine::LayerMask::NameToLayer(other))) << other;
  }
}

}  // namespace
}  // namespace driving
