// The car hunt: the progress record and the target list, and a ride with the hunt
// target in its traffic: rams count keys and never crash, a complete target makes way
// for the next, and with every target complete a ride has no hunt.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "driving/hunting/CarHunterController.h"
#include "driving/hunting/CarHunterManager.h"
#include "driving/hunting/CarHunterSE.h"
#include "driving/hunting/CarHunterSO.h"
#include "driving/hunting/CarHunterTarget.h"
#include "driving/hunting/CarHunterTargetCollider.h"
#include "driving/hunting/GameCompletePanel.h"
#include "driving/hunting/GameInformPanel.h"
#include "economy/session/PlayerProgress.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/driving/car/CarTestRide.h"

namespace driving::testing {
namespace {

TEST(CarHunterSETest, LookUpsCreateEntriesAndKeysCountTowardsTheTarget) {
  CarHunterSE progress;
  CarHunterSO target;
  target._id = 7;
  target._keysTarget = 2;
  EXPECT_FALSE(progress.IsAllKeysCollected(target));
  ASSERT_EQ(progress.HunterParams.size(), 1u) << "asking created the entry";
  EXPECT_EQ(progress.HunterParams[0], (CarHunterSE::CarHunterParamSE{7, 0}));
  progress.AddKey(7);
  progress.AddKey(3);
  progress.AddKey(7);
  EXPECT_TRUE(progress.IsAllKeysCollected(target));
  EXPECT_EQ(nlohmann::ordered_json(progress).dump(),
            R"({"HunterParams":[{"id":7,"collectedKeysCount":2},{"id":3,"collectedKeysCount":1}]})");

  // The record inside the stored progress; an overlong list is refused as unreadable.
  engine::test::TestEngine t;
  nlohmann::ordered_json stored = {{"CarHunterSE", {{"HunterParams", nlohmann::ordered_json::array()}}}};
  for (std::size_t i = 0; i <= CarHunterSE::kMaxEntries; ++i) stored["CarHunterSE"]["HunterParams"].push_back({{"id", i}});
  economy::PlayerProgress read = stored.get<economy::PlayerProgress>();
  EXPECT_TRUE(read.CarHunterSE.HunterParams.empty());
  EXPECT_GT(t.CountLogs(engine::LogType::Error), 0);
}

// A ride with the shipped hunt: the muscle car (3 keys), then the rally car (5).
class CarHuntTest : public ::testing::Test {
 protected:
  Car& car() { return *ride->car; }
  static CarHunterSE& Progress() { return *CarHunterManager::Progress(); }
  static CarHunterTarget* Target() { return engine::Object::FindObjectOfType<CarHunterTarget>(); }
  std::string InformText() { return engine::Object::FindObjectOfType<GameInformPanel>(true)->_textCount->text(); }
  bool InTraffic(const CarHunterTarget* target) const {
    const auto& cars = ride->traffic->trafficCars;
    return std::find(cars.begin(), cars.end(), target->Bot()) != cars.end();
  }
  // A ram of the target as hard as a crash: one step later the next may count.
  void Ram(CarHunterTarget& target, int contacts = 1) {
    engine::Collision c;
    c.collider = target.GetComponentInChildren<CarHunterTargetCollider>(true)->GetComponent<engine::Collider>();
    c.rigidbody = target.Bot()->r.Get();
    c.relativeVelocity = engine::Vector3(0.0f, 0.0f, -30.0f);
    c.impulse = engine::Vector3(0.0f, 0.0f, 1000.0f);
    for (int i = 0; i < contacts; ++i) car().OnCollisionEnter(c);
    stopped = !target.Bot()->active;
    ride->engine.Step();
  }

  std::optional<CarTestRide> ride;
  bool stopped = false;  // the rammed car stopped at once
};

TEST_F(CarHuntTest, RamsCountKeysAndTheThirdCompletesTheHuntAndBringsTheNextTarget) {
  ride.emplace(7, 3, "Lakeside", "rookie", "HuntTargets");
  ASSERT_TRUE(ride->Started());
  CarHunterTarget* muscle = Target();
  ASSERT_NE(muscle, nullptr);
  EXPECT_EQ(muscle->CarHunterSO()->ID(), 1);
  EXPECT_TRUE(InTraffic(muscle));
  EXPECT_NE(muscle->transform()->FindDeep("Arrow"), nullptr);

  Ram(*muscle, 3);  // three contacts of one ram
  EXPECT_EQ(Progress().GetParam(1).collectedKeysCount, 1);
  EXPECT_EQ(InformText(), "1/3");
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(car().crash) << "a ram never crashes";
  Ram(*muscle);
  EXPECT_EQ(InformText(), "2/3");
  // The completed target leaves the traffic and the scene.
  const engine::Ref<CarHunterTarget> completed(muscle);
  const std::size_t cars = ride->traffic->trafficCars.size();
  Ram(*muscle);
  EXPECT_EQ(Progress().GetParam(1).collectedKeysCount, 3);
  EXPECT_FALSE(car().crash);
  EXPECT_EQ(engine::Object::FindObjectOfType<GameCompletePanel>(true)->_textCarName->text(), "Muscle");
  EXPECT_FALSE(completed) << "gone";
  // Out of the traffic, where the next target takes its place.
  EXPECT_EQ(ride->traffic->trafficCars.size(), cars);
  for (const auto& bot : ride->traffic->trafficCars) EXPECT_TRUE(bot);

  ride->engine.Step();
  CarHunterTarget* rally = Target();
  ASSERT_NE(rally, nullptr);
  EXPECT_EQ(rally->CarHunterSO()->ID(), 2);
  EXPECT_TRUE(InTraffic(rally));
  EXPECT_EQ(engine::Object::FindObjectsOfType<CarHunterTarget>().size(), 1u);
}

TEST_F(CarHuntTest, TheLastTargetBringsNoOtherAndLaterRidesHaveNoHunt) {
  ride.emplace(7, 3, "Lakeside", "rookie", "HuntTargets");
  Progress().GetParam(1).collectedKeysCount = 3;
  Progress().GetParam(2).collectedKeysCount = 4;
  // The hunt chose its target when the ride started: the muscle car had keys to find then.
  ASSERT_TRUE(ride->Started());
  engine::SceneManager::LoadScene("Ride");
  ASSERT_TRUE(ride->engine.StepUntil([&] { return Car::player && !Car::player->firstStart; }, 300));
  ride->car = Car::player.Get();
  ride->traffic = ride->car->traffic.Get();
  CarHunterTarget* rally = Target();
  ASSERT_NE(rally, nullptr);
  EXPECT_EQ(rally->CarHunterSO()->ID(), 2);
  Ram(*rally);
  EXPECT_EQ(Progress().GetParam(2).collectedKeysCount, 5);
  ride->engine.Step();
  EXPECT_EQ(Target(), nullptr);
  EXPECT_FALSE(framework::GameContext::Instance()->carHunterManager->IsHuntingAvailable());

  engine::SceneManager::LoadScene("Ride");
  ride->engine.Step(2);
  EXPECT_EQ(engine::Object::FindObjectOfType<CarHunterController>(true), nullptr);
  EXPECT_EQ(Target(), nullptr);
}

TEST_F(CarHuntTest, TheKeysNoticeFadesInAndOutAfterThreeSeconds) {
  ride.emplace(7, 3, "Lakeside", "rookie", "HuntTargets");
  ASSERT_TRUE(ride->Started());
  auto* notice = engine::Object::FindObjectOfType<GameInformPanel>(true);
  auto* group = notice->GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(group->Alpha(), 0.0f) << "hidden at first";
  Ram(*Target());
  ride->engine.Step(60);
  EXPECT_EQ(group->Alpha(), 1.0f);
  ride->engine.Step(90);
  EXPECT_EQ(group->Alpha(), 1.0f) << "up for 3 s";
  ride->engine.Step(60);
  EXPECT_LT(group->Alpha(), 1.0f);
  ride->engine.Step(60);
  EXPECT_EQ(group->Alpha(), 0.0f);
}

}  // namespace
}  // namespace driving::testing
