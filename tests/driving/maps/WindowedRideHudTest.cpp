// The ride's interface drawn in a real window: the HUD in the middle of a drift, the
// results panel after a crash, and the hunt target's arrow. Skipped without a
// display; CTest runs them again under a virtual X server (display_game_tests).

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "driving/hunting/CarHunterTarget.h"
#include "economy/catalogue/ResourceProvider.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestDisplay.h"
#include "garage/ui/animation/UIAnimationGroup.h"
#include "driving/ui/UIWinPanel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "tests/driving/car/CarTestRide.h"

namespace driving::testing {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

bool OpenWindow() { return engine::test::TestDisplay::Open(kWidth, kHeight); }

std::shared_ptr<engine::Texture2D> Capture(CarTestRide& ride, const std::string& name) {
  const auto file = ride.engine.DataPath() / (name + ".png");
  bool written = false;
  engine::ScreenCapture::CaptureScreenshot(file, [&](bool ok) { written = ok; });
  ride.engine.Step();
  EXPECT_TRUE(written);
  // Kept beside the build for a look at it.
  std::error_code ignored;
  std::filesystem::copy_file(file, std::filesystem::current_path() / (name + ".png"),
                             std::filesystem::copy_options::overwrite_existing, ignored);
  return engine::ImageFile::Load(file);
}

// Pixels of a rectangle (x, y from the top left, as the screen shows it) that pass.
int Count(const engine::Texture2D& image, int x0, int y0, int w, int h, const std::function<bool(engine::Color32)>& is) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) n += is(image.GetPixel(x, image.Height() - 1 - y));
  }
  return n;
}

bool White(engine::Color32 p) { return p.r > 230 && p.g > 230 && p.b > 230; }
bool Gold(engine::Color32 p) { return p.r > 200 && p.g > 150 && p.g < 230 && p.b < 90; }

#define REQUIRE_WINDOW()                                                             \
  if (!OpenWindow()) {                                                               \
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open"; \
    GTEST_SKIP() << "no display";                                                    \
  }

TEST(WindowedRideHudTest, MidDriftTheHudShowsSpeedGearScoreAndTheDriftsPoints) {
  CarTestRide ride(7, 0);
  REQUIRE_WINDOW();
  ride.ClearRoad();
  ASSERT_TRUE(ride.Started());
  Car& car = *ride.car;
  Car::mobileGas = 0.8f;
  ASSERT_TRUE(ride.engine.StepUntil([&] { return car.speed > 90.0f && car.driftMode == 0; }, 60 * 30));
  Car::handbrake = true;
  ride.engine.Step();
  Car::handbrake = false;
  Car::mobileRight = 1.0f;
  ride.engine.Step(90);
  ASSERT_EQ(car.driftMode, 2);
  ASSERT_GT(car.driftScore, 1);
  const auto image = Capture(ride, "ride_hud_drift");
  Car::mobileGas = Car::mobileRight = 0.0f;
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->Width(), kWidth);

  // The drift's points, white in the middle above the car.
  EXPECT_GT(Count(*image, 540, 170, 200, 80, White), 100) << car.txtDriftScoreText->text();
  // The score and its multiplier at the top.
  EXPECT_GT(Count(*image, 540, 16, 200, 74, White), 80);
  EXPECT_GT(Count(*image, 560, 90, 160, 44, Gold), 30) << "x1.0";
  // The speed in the gauge in the upper left, with its gold unit and gear.
  EXPECT_GT(Count(*image, 168, 78, 160, 90, White), 150) << car.txtSpeed->text();
  EXPECT_GT(Count(*image, 328, 128, 80, 40, Gold), 20) << "KMH";
  EXPECT_GT(Count(*image, 48, 108, 70, 70, Gold), 40) << "gear " << car.txtGear->text();
  // The tachometer bar, green to red, in the gauge's top row.
  EXPECT_GT(Count(*image, 124, 36, 200, 14, [](engine::Color32 p) { return p.g > 150 || p.r > 150; }), 100);
}

TEST(WindowedRideHudTest, AfterACrashTheResultsShowTheRowsTheTotalAndTheButtons) {
  CarTestRide ride(7, 0);
  REQUIRE_WINDOW();
  ride.ClearRoad();
  ASSERT_TRUE(ride.Started());
  Car& car = *ride.car;
  // The catalogue offers the ride's car: its picture shows on the left.
  framework::GameContext* context = framework::GameContext::Instance();
  context->resourceProvider = context->gameObject()->AddComponent<economy::ResourceProvider>();
  context->resourceProvider->SetCarList({CarResource::Load("Cars/rookie")});
  Car::mobileGas = 1.0f;
  ride.engine.Step(60 * 6);
  Car::mobileGas = 0.0f;
  car.score = 2480;
  car._overtakeCount = 12;
  car.maxDriftScore = 640;
  car._collectedBonusesTypes = {quests::BonusType::Points_500, quests::BonusType::DoubleScore};
  // A hard contact with another car's body.
  engine::GameObject* other = engine::GameObject::Create("other");
  engine::Collision hit;
  hit.rigidbody = other->AddComponent<engine::Rigidbody>();
  hit.collider = other->AddComponent<engine::BoxCollider>();
  hit.relativeVelocity = engine::Vector3(0, 0, -30);
  hit.impulse = engine::Vector3(0, 0, 1000);
  car.OnCollisionEnter(hit);
  ASSERT_TRUE(car.crash);
  ASSERT_TRUE(ride.engine.StepUntil([&] { return car.RestartPanel->ActiveSelf(); }, 200));
  garage::UIAnimationGroup& reveal = *car._uIWinPanel->_groupsShow.front();
  ASSERT_TRUE(ride.engine.StepUntil([&] { return !reveal.IsPlaying(); }, 60 * 10));
  ride.engine.Step(60 * 3);  // the slide-in has settled
  const auto image = Capture(ride, "ride_results_crash");
  ASSERT_NE(image, nullptr);

  // The title and the total in gold, the rows in white on their box in the middle.
  EXPECT_GT(Count(*image, 440, 14, 400, 64, Gold), 200) << "RIDE OVER";
  EXPECT_GT(Count(*image, 380, 130, 520, 360, White), 800) << "the rows";
  const int totalTop = 92 + 13 * 29 + 8;
  EXPECT_GT(Count(*image, 380, totalTop, 520, 40, Gold), 150) << "TOTAL " << car.score;
  // The side columns: this ride's score on the left, the records on the right.
  EXPECT_GT(Count(*image, 20, 250, 300, 120, White), 150);
  EXPECT_GT(Count(*image, 960, 60, 300, 60, Gold), 60) << "BEST";
  // The car's picture under THIS RIDE (its red paint) and the gold coin balance in the corner.
  auto red = [](engine::Color32 p) { return p.r > 150 && p.g < 80 && p.b < 80; };
  EXPECT_GT(Count(*image, 52, 104, 256, 128, red), 300) << "the car's picture";
  EXPECT_GT(Count(*image, 1000, 10, 256, 44, Gold), 300) << "the coin balance";
  // Home (grey), double coins (purple) and restart (orange) along the bottom.
  auto purple = [](engine::Color32 p) { return p.b > 180 && p.r > 100 && p.r < 180 && p.g < 90; };
  auto orange = [](engine::Color32 p) { return p.r > 220 && p.g > 110 && p.g < 170 && p.b < 60; };
  EXPECT_GT(Count(*image, 520, 630, 240, 60, purple), 3000);
  EXPECT_GT(Count(*image, 830, 630, 220, 60, orange), 3000);
}

TEST(WindowedRideHudTest, TheHuntTargetDrivesAheadUnderItsGoldArrow) {
  CarTestRide ride(7, 0, "Lakeside", "rookie", "HuntTargets");
  REQUIRE_WINDOW();
  ASSERT_TRUE(ride.Started());
  CarHunterTarget* target = engine::Object::FindObjectOfType<CarHunterTarget>();
  ASSERT_NE(target, nullptr);
  Car& car = *ride.car;
  // Every other car parked: the target alone, 14 m ahead on the centre line where the car starts.
  for (const auto& bot : ride.traffic->trafficCars) {
    if (bot && bot.Get() != target->Bot()) ride.traffic->RemoveBot(bot.Get());
  }
  ride.traffic->isSpawnAllowed = false;
  target->Bot()->StartBot(car.closestDistance.x + 14.0f, 0.0f, 20.0f, ride.traffic->path.Get(), false);
  ride.engine.Step(45);
  const auto image = Capture(ride, "ride_hunt_arrow");
  ASSERT_NE(image, nullptr);
  // The gold arrow bobs above the car ahead, in the middle of the view.
  const int arrow = Count(*image, 440, 120, 400, 300, [](engine::Color32 p) { return p.r > 200 && p.g > 150 && p.b < 100; });
  EXPECT_GT(arrow, 150);
}

}  // namespace
}  // namespace driving::testing
