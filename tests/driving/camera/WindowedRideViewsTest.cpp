// The ride drawn in a real window: each camera view, the steering controls of each
// steering type, the rear-view mirror and the driver thrown out after a crash.
// Skipped without a display; CTest runs it again under a virtual X server. Set
// LANESHIFT_SHOT_DIR to keep the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>

#include "driving/driver/CarDriverController.h"
#include "driving/driver/RiderAnimationController.h"
#include "economy/settings/SettingsProvider.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestDisplay.h"
#include "engine/ui/RectTransform.h"
#include "tests/driving/car/CarTestRide.h"

namespace driving::testing {
namespace {

using engine::Color32;

struct Picture {
  std::shared_ptr<engine::Texture2D> image;
  // Mean of a rectangle of pixels (x, y from the bottom left).
  engine::Color Mean(float x0, float y0, float x1, float y1) const {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); y += 2) {
      for (int x = static_cast<int>(x0); x < static_cast<int>(x1); x += 2) {
        if (x < 0 || y < 0 || x >= image->Width() || y >= image->Height()) continue;
        const Color32 p = image->GetPixel(x, y);
        r += p.r, g += p.g, b += p.b, ++n;
      }
    }
    if (n == 0) return {};
    return {static_cast<float>(r / n / 255.0), static_cast<float>(g / n / 255.0), static_cast<float>(b / n / 255.0), 1.0f};
  }
  int Count(const std::function<bool(const Color32&)>& is, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; y += 2) {
      for (int x = x0; x < x1; x += 2) n += is(image->GetPixel(x, y));
    }
    return n;
  }
};

bool IsRoad(const Color32& p) { return std::abs(p.r - p.g) <= 14 && std::abs(p.g - p.b) <= 16 && p.g > 25 && p.g < 150; }
bool IsRed(const Color32& p) { return p.r > 90 && p.r > 2 * p.g && p.r > 2 * p.b; }

class WindowedRideViewsTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;

  // A ride on an empty road, driven a little, in a window.
  std::unique_ptr<CarTestRide> ride;
  bool Open(const std::function<void()>& beforeLoad = {}) {
    ride = std::make_unique<CarTestRide>(7, 0, "Lakeside", "rookie", std::string{}, "Ride", beforeLoad);
    if (!engine::test::TestDisplay::Open(kWidth, kHeight)) return false;
    ride->ClearRoad();
    ride->engine.StepUntil([this] { return !ride->car->firstStart; }, 600);
    return true;
  }
  Picture Shot(const std::string& name) {
    const auto file = ride->engine.DataPath() / (name + ".png");
    bool written = false;
    engine::ScreenCapture::CaptureScreenshot(file, [&](bool ok) { written = ok; });
    ride->engine.Step();
    EXPECT_TRUE(written) << name;
    if (const char* keep = std::getenv("LANESHIFT_SHOT_DIR")) {
      std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return {engine::ImageFile::Load(file)};
  }
};

#define SKIP_WITHOUT_DISPLAY(opened)                                                         \
  if (!(opened)) {                                                                           \
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";        \
    GTEST_SKIP() << "no display";                                                            \
  }

TEST_F(WindowedRideViewsTest, EachViewShowsTheRoadAndTheChaseViewsTheCar) {
  SKIP_WITHOUT_DISPLAY(Open());
  Car& car = *ride->car;
  // The views alone: the driving controls have their own shots.
  car.MainPanel->SetActive(false);
  for (int view : {0, 1, 2}) {
    SCOPED_TRACE(view);
    while (car.camType != view) car.ChangeCamera(true, true);
    ride->engine.Step(20);
    Picture shot = Shot("view" + std::to_string(view));
    ASSERT_NE(shot.image, nullptr);
    // The road below the horizon; the sky above it.
    EXPECT_GT(shot.Count(IsRoad, 0, 40, kWidth, kHeight / 2), 200);
    const engine::Color sky = shot.Mean(0, kHeight - 20, kWidth, kHeight);
    EXPECT_GT(sky.b, sky.r);
    // The red car fills the middle of the chase views; inside, only the cabin is seen.
    const int red = shot.Count(IsRed, kWidth / 3, 0, 2 * kWidth / 3, kHeight / 2);
    if (view == 0) {
      EXPECT_LT(red, 200);
    } else {
      EXPECT_GT(red, 400);
    }
  }
}

TEST_F(WindowedRideViewsTest, TheRearViewMirrorShowsTheRoadBehind) {
  SKIP_WITHOUT_DISPLAY(Open([] { economy::SettingsProvider::SetSetting(economy::SettingEnum::PlayerCarMirrorMode, 1); }));
  Car& car = *ride->car;
  ASSERT_EQ(car.camType, 0);
  engine::Transform* glass = car.transform()->FindDeep("rearMirror");
  ASSERT_NE(glass, nullptr);
  ride->engine.Step(10);
  Picture shot = Shot("mirror");
  ASSERT_NE(shot.image, nullptr);
  engine::Camera* camera = car.cam->GetComponent<engine::Camera>();
  const engine::Vector3 at = camera->WorldToScreenPoint(glass->Position());
  ASSERT_GT(at.z, 0.0f);
  // The grey road and the blue sky behind, not the plain dark glass.
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  const int road = shot.Count(IsRoad, x - 30, y - 10, x + 30, y + 10);
  EXPECT_GT(road, 5);
  const engine::Color middle = shot.Mean(at.x - 30, at.y - 8, at.x + 30, at.y + 8);
  EXPECT_GT(middle.r + middle.g + middle.b, 0.5f);
}

TEST_F(WindowedRideViewsTest, EachSteeringTypeShowsItsOwnControls) {
  SKIP_WITHOUT_DISPLAY(Open());
  Car& car = *ride->car;
  struct Control {
    const char* name;
    int type;
  };
  const Control controls[] = {{"Left", 1}, {"SteeringSlider", 2}, {"SteeringWheel", 3}};
  float brightness[4][3] = {};
  for (int type = 0; type < 4; ++type) {
    car.ChangeSteering(type);
    ride->engine.Step(2);
    ASSERT_TRUE(ride->engine.StepUntil([&] { return !car.IsCountingDown(); }, 600));
    ride->engine.Step(2);
    Picture shot = Shot("steering" + std::to_string(type));
    ASSERT_NE(shot.image, nullptr);
    for (int i = 0; i < 3; ++i) {
      auto* object = engine::GameObject::Find(controls[i].name, true);
      ASSERT_NE(object, nullptr);
      const engine::Rect r = static_cast<engine::RectTransform*>(object->transform())->WorldRect();
      const engine::Color mean = shot.Mean(r.x + r.width * 0.3f, r.y + r.height * 0.3f, r.x + r.width * 0.7f,
                                           r.y + r.height * 0.7f);
      brightness[type][i] = mean.r + mean.g + mean.b;
    }
  }
  // Each control changes its corner of the picture only in its own steering type.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(controls[i].name);
    for (int type = 0; type < 4; ++type) {
      if (type == controls[i].type) continue;
      EXPECT_GT(std::abs(brightness[controls[i].type][i] - brightness[type][i]), 0.02f) << type;
    }
  }
}

TEST_F(WindowedRideViewsTest, AfterACrashTheDriverLiesOnTheRoadAheadOfTheCar) {
  SKIP_WITHOUT_DISPLAY(Open());
  Car& car = *ride->car;
  car.ChangeCamera(true, true);  // the near chase view
  ride->engine.Step(10);
  car.OnCrashed.Invoke(&car);
  car.crash = true;
  car.crashVelocity = 0.0f;
  car.crashHeight = car.cam->Position().y - car.transform()->Position().y;
  ride->engine.Step(90);
  Picture shot = Shot("crash");
  ASSERT_NE(shot.image, nullptr);
  engine::Transform* pelvis = car.CarDriverController()->RiderAnimationController()->Bip001Pelvis();
  engine::Camera* camera = car.cam->GetComponent<engine::Camera>();
  const engine::Vector3 at = camera->WorldToScreenPoint(pelvis->Position());
  ASSERT_GT(at.z, 0.0f);
  ASSERT_GT(at.x, 0.0f);
  ASSERT_LT(at.x, static_cast<float>(kWidth));
  // The blue racing suit around the pelvis.
  const auto suit = [](const Color32& p) { return p.b > p.r + 30 && p.b > p.g + 20 && p.b < 200; };
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  EXPECT_GT(shot.Count(suit, std::max(0, x - 20), std::max(0, y - 20), std::min(kWidth, x + 20), std::min(kHeight, y + 20)),
            3);
}

}  // namespace
}  // namespace driving::testing

namespace driving::testing {
namespace {

TEST_F(WindowedRideViewsTest, TheLakeMirrorsTheSky) {
  SKIP_WITHOUT_DISPLAY(Open());
  engine::GameObject* lake = engine::GameObject::Find("MirrorFloor");
  ASSERT_NE(lake, nullptr);
  // The camera held still over the lake's near edge, looking down at it.
  ride->car->SetEnabled(false);
  engine::Transform* eye = ride->car->cam.Get();
  eye->SetParent(nullptr, true);
  const engine::Vector3 centre = lake->transform()->Position();
  eye->SetPosition(centre + engine::Vector3(0.0f, 30.0f, -130.0f));
  eye->SetRotation(engine::Quaternion::LookRotation(centre - eye->Position()));
  ride->engine.Step(3);
  Picture shot = Shot("lake");
  ASSERT_NE(shot.image, nullptr);
  // The middle of the picture is the lake: the blue of the sky, not the grass.
  const engine::Color water = shot.Mean(kWidth / 2 - 40, kHeight / 2 - 20, kWidth / 2 + 40, kHeight / 2 + 20);
  EXPECT_GT(water.b, water.g);
  EXPECT_GT(water.b, water.r + 0.1f);
}

}  // namespace
}  // namespace driving::testing
