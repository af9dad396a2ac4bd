// The rewarded ad drawn in a real window over a ride's road: skipped without a display;
// CTest runs it again under a virtual X server (display_game_tests).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "driving/roads/RoadDefinition.h"
#include "driving/roads/RoadPathGenerator.h"
#include "driving/roads/RoadVisuals.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestDisplay.h"
#include "platform/ads/AdPanel.h"
#include "tests/economy/ads/AdsFixture.h"
#include "tests/support/WindowShots.h"

namespace economy::test {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

int Count(const engine::Texture2D& image, int x0, int y0, int x1, int y1, const std::function<bool(engine::Color32)>& test) {
  int n = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) n += test(image.GetPixel(x, y)) ? 1 : 0;
  }
  return n;
}

using platform::AdMediation;

class WindowedAdPanelTest : public AdsFixture {};

TEST_F(WindowedAdPanelTest, TheAdCoversTheRideWithItsVideoCountdownAndCloseButton) {
  if (!engine::test::TestDisplay::Open(kWidth, kHeight)) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  ASSERT_TRUE(shots::BuildRideBackdrop());  // the ride's road under a blue sky

  AdManager* ads = StartAds();
  AdMediation::ScriptNextShow({platform::ShowOutcome::WatchedThenClosed, 3.0});
  ASSERT_TRUE(ads->ShowRewarded());
  t.Step(10);
  ASSERT_TRUE(AdMediation::IsShowingAd());
  EXPECT_TRUE(framework::PauseManager::IsPaused());
  EXPECT_TRUE(engine::AudioListener::Pause());

  const auto image = shots::CaptureWindow(t, "ad-panel.png");
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->Width(), kWidth);

  // The orange video in the middle (1100 x 560 of 1920 x 1080, 60 above the centre).
  auto orange = [](engine::Color32 p) { return p.r > 200 && p.g > 110 && p.g < 170 && p.b < 60; };
  EXPECT_GT(Count(*image, 180, 120, 460, 250, orange), 280 * 130 * 8 / 10);
  // Its title in dark glyphs.
  EXPECT_GT(Count(*image, 200, 160, 440, 220, [](engine::Color32 p) { return p.r < 90 && p.g < 60; }), 200);
  // The countdown in white under it.
  EXPECT_GT(Count(*image, 200, 60, 440, 95, [](engine::Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; }), 40);
  // The light close button in the upper-right corner, with its dark cross.
  const engine::Color32 button = image->GetPixel(kWidth - 20, kHeight - 20);
  EXPECT_GT(button.r, 190);
  EXPECT_GT(button.b, 190);
  // The ride shows only dimly through the dark cover around them.
  const engine::Color32 corner = image->GetPixel(20, 20);
  EXPECT_LT(corner.r, 60);
  EXPECT_LT(corner.g, 60);
  EXPECT_LT(corner.b, 70);

  FinishShow(ads);
  EXPECT_FALSE(framework::PauseManager::IsPaused());
  EXPECT_EQ(engine::GameObject::Find(platform::AdPanel::kObjectName), nullptr);
}

}  // namespace
}  // namespace economy::test
