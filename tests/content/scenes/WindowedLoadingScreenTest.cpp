// The loading screen drawn in a real window mid-load: the background, the hint line
// with its icon, the bar half filled and the percentage. Skipped without a display;
// CTest runs it again under a virtual X server.

#include <gtest/gtest.h>

#include "content/scenes/LoadingScreen.h"
#include "content/scenes/LoadingScreenLayout.h"
#include "engine/core/Random.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestDisplay.h"
#include "engine/testing/TestEngine.h"

namespace content {
namespace {

struct HalfWay : ILoadingOperation {
  std::string Description() const override { return "half way"; }
  float Progress() const override { return 0.5f; }
  engine::Task Load() override { return engine::Task::Pending(); }
};

int Count(const engine::Texture2D& image, int x0, int y0, int x1, int y1, bool (*match)(const engine::Color32&)) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += match(image.GetPixel(x, y));
  }
  return n;
}

bool IsBar(const engine::Color32& p) { return p.r > 200 && p.g > 150 && p.b < 110; }
bool IsWhite(const engine::Color32& p) { return p.r > 200 && p.g > 200 && p.b > 200; }

TEST(WindowedLoadingScreenTest, MidLoadTheScreenShowsItsBackgroundHintBarAndPercent) {
  engine::test::TestEngine t;
  if (!engine::test::TestDisplay::Open(640, 360)) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  engine::Random::InitState(4);
  LoadingScreen* screen = LoadingScreenLayout::Build(nullptr);
  screen->Load({std::make_shared<HalfWay>()}, true);
  t.Step(120);  // the bar eases to the half
  ASSERT_NEAR(screen->m_progressImage->FillAmount(), 0.5f, 0.01f);
  EXPECT_EQ(screen->m_progressText->text(), "50.0%");

  std::shared_ptr<engine::Texture2D> image;
  engine::ScreenCapture::CaptureScreenshotAsTexture([&](std::shared_ptr<engine::Texture2D> frame) { image = frame; });
  t.Step();
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->Width(), 640);
  ASSERT_EQ(image->Height(), 360);

  // The canvas is laid out for 1280 x 720: everything at half size. Rows count from the bottom.
  // The bar: 450 px wide from x 95, 9 px high from y 30; filled to its middle.
  EXPECT_TRUE(IsBar(image->GetPixel(150, 34)));
  EXPECT_TRUE(IsBar(image->GetPixel(310, 34)));
  EXPECT_FALSE(IsBar(image->GetPixel(500, 34)));
  // The percentage at the lower right, the hint line above the bar with its round icon.
  EXPECT_GT(Count(*image, 520, 42, 612, 64, &IsWhite), 10);
  EXPECT_GT(Count(*image, 60, 60, 580, 92, &IsWhite), 20);
  EXPECT_GT(Count(*image, 60, 60, 580, 92, &IsBar), 10) << "the hint's icon";
  // The background's gradient: lighter at the top than at the bottom, never black.
  const engine::Color32 top = image->GetPixel(320, 350);
  const engine::Color32 low = image->GetPixel(320, 120);
  EXPECT_GT(top.r + top.g + top.b, low.r + low.g + low.b);
  EXPECT_GT(top.r + top.g + top.b, 120);
}

}  // namespace
}  // namespace content
