// The service panels drawn in a real window over a scene: skipped without a display;
// CTest runs them again under a virtual X server (display_game_tests).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestDisplay.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/panels/ServiceFade.h"
#include "framework/panels/ServiceMessage.h"
#include "framework/panels/WarningPanel.h"
#include "framework/ui/ServiceTemplates.h"
#include "tests/support/WindowShots.h"

namespace framework {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
// The scene behind the panels: a plain sky.
const engine::Color kSky(0.2f, 0.6f, 0.9f, 1.0f);

class WindowedServicePanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::test::TestDisplay::Open(kWidth, kHeight)) {
      if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
      GTEST_SKIP() << "no display";
    }
    ServiceTemplates::Register();
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kSky);
  }

  std::shared_ptr<engine::Texture2D> Capture(const char* name) { return shots::CaptureWindow(t, name); }
  static int Count(const engine::Texture2D& image, int x0, int y0, int x1, int y1,
                   const std::function<bool(engine::Color32)>& test) {
    return shots::CountPixels(image, x0, y0, x1, y1, test);
  }

  static void ExpectColour(engine::Color32 pixel, float r, float g, float b, int tolerance = 6) {
    EXPECT_NEAR(pixel.r, r * 255.0f, tolerance);
    EXPECT_NEAR(pixel.g, g * 255.0f, tolerance);
    EXPECT_NEAR(pixel.b, b * 255.0f, tolerance);
  }

  engine::test::TestEngine t;
};

TEST_F(WindowedServicePanelsTest, WarningPanelWithProgressDimsTheScene) {
  WarningPanel::Show("Downloading cars")->SetProgress(0.75f);
  t.Step(30);  // past the Show animation
  auto image = Capture("warning.png");
  ASSERT_NE(image, nullptr);
  // The scene shows through the 60 % dimming around the body.
  ExpectColour(image->GetPixel(20, 20), kSky.r * 0.4f, kSky.g * 0.4f, kSky.b * 0.4f);
  ExpectColour(image->GetPixel(kWidth - 20, kHeight - 20), kSky.r * 0.4f, kSky.g * 0.4f, kSky.b * 0.4f);
  // The body (960 x 540 of the 1920 x 1080 layout: a third of that here) in its navy.
  ExpectColour(image->GetPixel(170, 100), 0.13f, 0.16f, 0.24f);
  // The message: light glyphs on the body above the middle.
  const int glyphs = Count(*image, 180, 175, 460, 225, [](engine::Color32 p) { return p.r > 170 && p.b > 170; });
  EXPECT_GT(glyphs, 60);
  // The progress ring below it, three quarters filled from the bottom clockwise: the
  // left and top of the ring are yellow, the lower-right quarter is not.
  auto yellow = [](engine::Color32 p) { return p.r > 180 && p.g > 140 && p.b < 90; };
  const int ringX = kWidth / 2, ringY = kHeight / 2 - 37;
  EXPECT_GT(Count(*image, ringX - 18, ringY - 3, ringX - 11, ringY + 3, yellow), 8);
  EXPECT_GT(Count(*image, ringX - 3, ringY + 11, ringX + 3, ringY + 18, yellow), 8);
  EXPECT_EQ(Count(*image, ringX + 8, ringY - 13, ringX + 13, ringY - 8, yellow), 0);
}

TEST_F(WindowedServicePanelsTest, FadeAtHalfDarkensTheWholeSceneEvenly) {
  ServiceFade::FadeScreen(1.0f, 1.0f);
  t.Step(30);
  const float alpha = ServiceFade::Instance()->fade_group()->Alpha();
  ASSERT_GT(alpha, 0.4f);
  ASSERT_LT(alpha, 0.6f);
  auto image = Capture("fade.png");
  ASSERT_NE(image, nullptr);
  // (The capture frame moved the fade one step further.)
  const float shown = 1.0f - ServiceFade::Instance()->fade_group()->Alpha();
  for (auto [x, y] : {std::pair{10, 10}, std::pair{kWidth / 2, kHeight / 2}, std::pair{kWidth - 10, kHeight - 10}}) {
    ExpectColour(image->GetPixel(x, y), kSky.r * shown, kSky.g * shown, kSky.b * shown, 10);
  }
}

TEST_F(WindowedServicePanelsTest, ToastShowsItsTextOnADarkStripAtTheBottom) {
  ServiceMessage::Show("Saved to your garage", 0.0f);
  t.Step(2);
  auto image = Capture("toast.png");
  ASSERT_NE(image, nullptr);
  // The strip: 900 x 110 of the layout at the bottom centre (300 x 37 here).
  const float a = 0.85f;
  ExpectColour(image->GetPixel(kWidth / 2 - 145, 3), 0.08f * a + kSky.r * (1 - a), 0.09f * a + kSky.g * (1 - a),
               0.12f * a + kSky.b * (1 - a));
  // The sky beside it and above it is untouched.
  ExpectColour(image->GetPixel(kWidth / 2 - 160, 10), kSky.r, kSky.g, kSky.b);
  ExpectColour(image->GetPixel(kWidth / 2, 60), kSky.r, kSky.g, kSky.b);
  // White glyphs in the strip.
  const int glyphs = Count(*image, kWidth / 2 - 140, 5, kWidth / 2 + 140, 32,
                           [](engine::Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; });
  EXPECT_GT(glyphs, 50);
}

}  // namespace
}  // namespace framework
