// The hidden menu's windows and the test overlay drawn in a real window: skipped
// without a display; CTest runs them again under a virtual X server (display_game_tests).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestDisplay.h"
#include "engine/testing/TestEngine.h"
#include "framework/hiddenmenu/HiddenInformation.h"
#include "framework/hiddenmenu/HiddenWindow.h"
#include "framework/hiddenmenu/TestHelper.h"
#include "framework/services/ServiceContainer.h"
#include "tests/driving/car/CarTestRide.h"
#include "tests/support/WindowShots.h"

namespace framework {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

bool OpenDisplay() { return engine::test::TestDisplay::Open(kWidth, kHeight); }

std::shared_ptr<engine::Texture2D> Capture(engine::test::TestEngine& t, const char* name) {
  return shots::CaptureWindow(t, name);
}

using shots::CountPixels;

void ExpectColour(engine::Color32 pixel, int r, int g, int b, int tolerance = 6) {
  EXPECT_NEAR(pixel.r, r, tolerance);
  EXPECT_NEAR(pixel.g, g, tolerance);
  EXPECT_NEAR(pixel.b, b, tolerance);
}

bool Light(engine::Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool Dark(engine::Color32 p) { return p.r < 60 && p.g < 60 && p.b < 60; }

engine::test::TestEngine::Options Garage() {
  engine::test::TestEngine::Options options;
  options.scenes.emplace_back("Garage", [](engine::Scene) {});
  return options;
}

TEST(WindowedHiddenMenuTest, TheAccessWindowStacksTheCodeFieldAndItsButtonsOnTheMenuColour) {
  engine::test::TestEngine t(Garage());
  if (!OpenDisplay()) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  engine::SceneManager::LoadScene("Garage");
  t.Step();
  HiddenInformation::ShowAccessWindow();
  t.Step(3);
  auto image = Capture(t, "hidden-access.png");
  ASSERT_NE(image, nullptr);
  // The camera's colour around the gate, which spans 20..80 % across and 25..65 % up.
  ExpectColour(image->GetPixel(40, 40), 140, 57, 57);
  ExpectColour(image->GetPixel(600, 320), 140, 57, 57);
  // From the top: the white code field, then "Enter" and "Cancel" in grey with dark letters.
  ExpectColour(image->GetPixel(140, 225), 255, 255, 255);
  ExpectColour(image->GetPixel(140, 170), 190, 200, 200);
  ExpectColour(image->GetPixel(140, 100), 190, 200, 200);
  EXPECT_GT(CountPixels(*image, 280, 145, 360, 178, Dark), 20);  // "Enter"
  EXPECT_GT(CountPixels(*image, 280, 94, 360, 127, Dark), 20);   // "Cancel"
}

TEST(WindowedHiddenMenuTest, TheMenuWindowShowsTheInformationAndTheFixedRowOnTeal) {
  engine::test::TestEngine t(Garage());
  if (!OpenDisplay()) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  engine::SceneManager::LoadScene("Garage");
  t.Step();
  auto window = HiddenInformation::ShowWindow("Garage");
  t.Step(6);
  ASSERT_TRUE(window->IsBuilt());
  auto image = Capture(t, "hidden-menu.png");
  ASSERT_NE(image, nullptr);
  // The scroll view's light veil over the teal background, below everything built.
  ExpectColour(image->GetPixel(320, 30), 61, 98, 98, 8);
  // White information lines across the top (about 47 px of the 360 for 90 units).
  EXPECT_GT(CountPixels(*image, 100, 315, 540, 355, Light), 150);
  // The fixed row below it: four grey controls side by side.
  int grey = 0;
  for (int x = 20; x < 620; x += 4) {
    const engine::Color32 p = image->GetPixel(x, 290);
    grey += std::abs(p.r - 190) < 12 && std::abs(p.g - 200) < 12 ? 1 : 0;
  }
  EXPECT_GT(grey, 60);
}

TEST(WindowedHiddenMenuTest, TheTestOverlayDrawsOverARide) {
  driving::testing::CarTestRide ride;
  if (!OpenDisplay()) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  auto* helper = ServiceContainer::AddComponent<TestHelper>();
  ride.engine.Step(70);  // past its first refresh
  ASSERT_FALSE(helper->totalSystemInfo.empty());
  auto image = Capture(ride.engine, "test-helper-ride.png");
  ASSERT_NE(image, nullptr);
  // The main button, shown pressed while the overlay is open, at 1 % across and half way down.
  const engine::Rect button = helper->mainBtnRect;
  const int bx = static_cast<int>(button.x) + 3;
  const int by = kHeight - static_cast<int>(button.y + button.height / 2.0f);
  const engine::Color32 pressed = image->GetPixel(bx, by);
  SCOPED_TRACE(testing::Message() << "button " << int(pressed.r) << " " << int(pressed.g) << " " << int(pressed.b));
  EXPECT_GT(pressed.b, 200);
  EXPECT_LT(pressed.r, 60);
  // The information label's white lines in the top-left quarter, over the ride's sky.
  EXPECT_GT(CountPixels(*image, 5, kHeight - 80, kWidth / 2, kHeight - 1, Light), 60);
  // "Hide" on the button.
  EXPECT_GT(CountPixels(*image, static_cast<int>(button.x), kHeight - static_cast<int>(button.y + button.height),
                  static_cast<int>(button.x + button.width), kHeight - static_cast<int>(button.y) - 1, Light),
            10);
}

}  // namespace
}  // namespace framework
