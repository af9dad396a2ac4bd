// A headless ride as `laneshift --headless` plays it: the game's registration, a
// map's scene, the autopilot at the wheel and the ride's summary.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/RideRunner.h"
#include "app/RideSetup.h"
#include "app/StartFlow.h"
#include "driving/car/Car.h"
#include "driving/maps/MapConfig.h"
#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/context/GameContext.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"

namespace {

// `laneshift --headless --scene MAP --car CAR`: straight from "InitScene" to the map
// through the loading screen; the ride's time counts once the map is up.
struct HeadlessRide {
  engine::test::TestEngine t;
  std::optional<app::RideRunner> ride;

  explicit HeadlessRide(std::uint32_t seed, const std::string& map = "Lakeside", const std::string& car = "street") {
    engine::Random::InitState(seed);
    app::CommandLine options;
    options.headless = true;
    options.scene = map;
    options.car = car;
    app::RegisterGame(options);
    ride.emplace(true);
    engine::Engine::Boot();
    EXPECT_TRUE(t.StepUntil(&app::StartFlow::Arrived, 600));
  }
  nlohmann::json Run(int seconds) {
    ride->Run(seconds * 60);
    return nlohmann::json::parse(ride->Summary().ToJson());
  }
};

TEST(RideRunnerTest, TheAutopilotDrivesARideAndItsSummaryRepeatsWithItsSeed) {
  nlohmann::json first = HeadlessRide(5).Run(20);
  EXPECT_EQ(first["scene"], "Lakeside");
  EXPECT_GT(first["frames"].get<int>(), 20 * 60) << "the start through the loading screen, then the ride";
  EXPECT_GT(first["distance"].get<float>(), 500.0f);
  EXPECT_GT(first["topSpeed"].get<int>(), 120);
  EXPECT_GT(first["traffic"]["cars"].get<int>(), 0);
  EXPECT_GT(first["traffic"]["active"].get<int>(), 0);
  EXPECT_FALSE(first["crash"].get<bool>());

  EXPECT_EQ(HeadlessRide(5).Run(20), first);
  EXPECT_NE(HeadlessRide(6).Run(20)["distance"], first["distance"]);
}

// A seeded ride gives fixed values on each processor the game runs on (x86-64 here,
// 64-bit Arm on phones): they catch a drift on either. The physics library the
// systems ship is built with fused multiply-adds for 64-bit Arm and without them for
// x86-64, so a ride can part from the other processor's by a rounding that a close
// overtake then turns into another count; each processor keeps its own values.
TEST(RideRunnerTest, ASeededRideGivesFixedValues) {
  struct Expected {
    double distance;
    int topSpeed, overtakes, score, activeTraffic;
  };
#if defined(__aarch64__)
  constexpr Expected expected{488.2, 181, 2, 1165, 16};
#else
  constexpr Expected expected{488.3, 181, 1, 1038, 16};
#endif
  nlohmann::json summary = HeadlessRide(11).Run(15);
  EXPECT_EQ(summary["distance"], expected.distance);
  EXPECT_EQ(summary["topSpeed"], expected.topSpeed);
  EXPECT_EQ(summary["overtakes"], expected.overtakes);
  EXPECT_EQ(summary["score"], expected.score);  // with the results' end sums
  EXPECT_EQ(summary["traffic"]["active"], expected.activeTraffic);
  EXPECT_EQ(summary["crash"], false);
}

TEST(RideRunnerTest, OnRequestTheAutopilotCrashesIntoATrafficCarAndTheRideEndsWithItsResults) {
  HeadlessRide ride(5);
  ride.ride->Pilot()->RequestCrash();
  nlohmann::json summary = ride.Run(40);
  EXPECT_TRUE(summary["crash"].get<bool>());
  EXPECT_TRUE(summary["results"].get<bool>());
  EXPECT_LT(summary["frames"].get<int>(), 40 * 60) << "it ends once the results are open";
  ASSERT_TRUE(driving::Car::player);
  EXPECT_TRUE(driving::Car::player->crash);
  EXPECT_TRUE(driving::Car::player->RestartPanel->ActiveSelf());
  EXPECT_EQ(summary["coinsBanked"], summary["score"]);
  EXPECT_EQ(summary["balance"].get<int>(), 1000 + summary["coinsBanked"].get<int>());
}

TEST(RideRunnerTest, ATimedRideEndsWithItsResultsAndBanksItsCoins) {
  nlohmann::json summary = HeadlessRide(5).Run(20);
  EXPECT_FALSE(summary["crash"].get<bool>());
  EXPECT_TRUE(summary["results"].get<bool>());
  EXPECT_GT(summary["coinsBanked"].get<int>(), 0);
  EXPECT_EQ(summary["coinsBanked"], summary["score"]);
  EXPECT_EQ(summary["balance"].get<int>(), 1000 + summary["coinsBanked"].get<int>());
  // The hunt's targets with their keys: none of a new player's yet.
  ASSERT_EQ(summary["hunt"]["targets"].size(), 2u);
  EXPECT_EQ(summary["hunt"]["targets"][0], nlohmann::json::parse(R"({"id":1,"keys":0,"needed":3})"));
  EXPECT_EQ(summary["hunt"]["keys"], 0);
}

TEST(RideRunnerTest, OnRequestTheAutopilotTakesBonusesAndRamsTheHuntTarget) {
  HeadlessRide bonuses(3);
  bonuses.ride->Pilot()->RequestBonuses();
  EXPECT_GE(bonuses.Run(90)["bonuses"].get<int>(), 2);

  HeadlessRide hunt(3);
  hunt.ride->Pilot()->RequestHunt();
  nlohmann::json summary = hunt.Run(90);
  EXPECT_GE(summary["hunt"]["keys"].get<int>(), 1);
  EXPECT_EQ(summary["hunt"]["targets"][0]["keys"], summary["hunt"]["keys"]);
  EXPECT_FALSE(summary["crash"].get<bool>()) << "rams never crash";
}

TEST(RideSetupTest, FillsTheSessionsChoicesAndRefusesUnknownOnes) {
  engine::test::TestEngine t;
  app::RegisterGame(app::CommandLine{});
  engine::Engine::Boot();
  ASSERT_TRUE(app::RideSetup::Prepare("Riverbend", "muscle"));
  const economy::UserGameDataContainer& choices = *framework::GameContext::GameSession()->UserGameDataContainer();
  EXPECT_EQ(choices.CarConfig()->m_id, "muscle");
  EXPECT_EQ(choices.MapConfig()->m_sceneName, "Riverbend");
  EXPECT_EQ(choices.CarStats().maxSpeed, choices.CarConfig()->baseMaxSpeed());  // untuned
  EXPECT_EQ(choices.TrafficMode(), 0);

  EXPECT_FALSE(app::RideSetup::Prepare("Riverbend", "no-such-car"));
  EXPECT_FALSE(app::RideSetup::Prepare("Nowhere", "rookie"));
  EXPECT_EQ(choices.CarConfig()->m_id, "muscle");
  EXPECT_TRUE(t.HasLog("Ride: there is no car 'no-such-car'", engine::LogType::Error));
}

TEST(RideSetupTest, DefaultsAreTheFirstMapAndTheFirstOwnedCar) {
  engine::test::TestEngine t;
  EXPECT_EQ(app::RideSetup::DefaultScene(), "Highland");
  EXPECT_EQ(app::RideSetup::DefaultCar(), "rookie");  // free of charge
  EXPECT_TRUE(app::RideSetup::IsMap("Lakeside"));
  EXPECT_FALSE(app::RideSetup::IsMap("RenderDemo"));
}

}  // namespace
