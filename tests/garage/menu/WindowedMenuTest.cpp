// The menu drawn in a real window: the main view once it has come in, and a view
// transition half-way. Skipped without a display; CTest runs it again under a
// virtual X server (display_game_tests).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "economy/settings/SettingsProvider.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestDisplay.h"
#include "engine/ui/CanvasGroup.h"
#include "garage/menu/MenuLayout.h"
#include "tests/garage/menu/MenuTestScene.h"
#include "tests/support/WindowShots.h"

namespace garage {
namespace {

// The pixel boxes in both tests are measured for this window size. A change here or in the menu's
// layout means measuring them again.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

TEST(WindowedMenuTest, TheMainMenuAndAViewTransitionHalfWay) {
  test::MenuTestScene menu;
  // The window opens after the test engine exists and before the menu loads. Where a display is
  // required, its absence fails the test instead of skipping it.
  if (!engine::test::TestDisplay::Open(kWidth, kHeight)) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  menu.Load();
  menu.StepFor(2.0);

  auto shot = shots::CaptureWindow(menu.engine, "menu.png");
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->Width(), kWidth);
  const engine::Color background(0.05f, 0.07f, 0.12f, 1.0f);
  // The background around, the title's white letters at the top, the yellow play button below.
  EXPECT_GT(shots::ShareOf(*shot, 0, 200, 200, 300, background, 12), 0.9f);
  // Checked from both sides: over 8% shows that letters are there, under 70% that the box is not
  // simply filled with white.
  const float titleWhite = shots::ShareOf(*shot, 300, 30, 660, 110, MenuLayout::kText);
  EXPECT_GT(titleWhite, 0.08f) << "the title's letters";
  EXPECT_LT(titleWhite, 0.7f);
  EXPECT_GT(shots::ShareOf(*shot, 400, 335, 560, 355, MenuLayout::kAccent), 0.6f) << "the play button";
  // The threshold is low because thin letters cover little of the button.
  EXPECT_GT(shots::ShareOf(*shot, 420, 340, 540, 352, MenuLayout::kAccentText, 30), 0.02f) << "its caption";
  EXPECT_GT(shots::ShareOf(*shot, 790, 25, 930, 60, MenuLayout::kPanel, 30), 0.3f) << "the coins panel";
  EXPECT_GT(shots::ShareOf(*shot, 870, 30, 930, 55, MenuLayout::kAccent, 60), 0.1f) << "with the balance";

  // Half-way into the garage: the main view is half gone, the garage's title half there.
  menu.Menu()->EnterView(test::MenuTestScene::View("GarageView"));
  // 16 frames, which should leave the main view's alpha between 0.4 and 0.6.
  menu.StepFor(0.25);
  // Measured rather than taken as 0.5, because the blended title colour below is computed from it.
  const float mainAlpha = test::MenuTestScene::View("MainView")->GetComponent<engine::CanvasGroup>()->Alpha();
  EXPECT_NEAR(mainAlpha, 0.5f, 0.1f);
  auto half = shots::CaptureWindow(menu.engine, "menu-half.png");
  ASSERT_NE(half, nullptr);
  // GetPixel counts rows from the bottom: row 345 from the top is 540 - 1 - 345 = 194. The point
  // lies inside the play button's box.
  const engine::Color32 p = half->GetPixel(480, kHeight - 1 - 345);
  const engine::Color32 yellow(MenuLayout::kAccent);
  const engine::Color32 dark(background);
  // Red must lie clearly between the two colours. The background's red is about 13, so the pixel
  // needs more than about 53.
  EXPECT_GT(p.r, dark.r + 40) << "the play button still shows";
  EXPECT_LT(p.r, yellow.r - 40) << "but faded";
  // The outgoing view's alpha stands in for the incoming one's. Near one half the two are close,
  // and the tolerance of 30 takes up the difference.
  const engine::Color halfWhite = engine::Color::Lerp(background, MenuLayout::kText, mainAlpha);
  EXPECT_GT(shots::ShareOf(*half, 380, 25, 580, 70, halfWhite, 30), 0.05f) << "the garage's title half there";
  // Hardly any pixel may have the full text colour yet, or the title would have finished fading
  // in.
  EXPECT_LT(shots::ShareOf(*half, 380, 25, 580, 70, MenuLayout::kText, 30), 0.01f);
  EXPECT_EQ(menu.engine.CountLogs(engine::LogType::Error), 0);
}

TEST(WindowedMenuTest, TheSettingsView) {
  test::MenuTestScene menu;
  if (!engine::test::TestDisplay::Open(kWidth, kHeight)) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  // Stored before the menu loads. The mirror mode is left alone, so one picture shows a checked
  // and an unchecked toggle.
  economy::SettingsProvider::SetSetting(economy::SettingEnum::PlayerCarRealtimeReflections, 1);
  menu.Load();
  menu.StepFor(2.0);
  menu.Menu()->EnterView(test::MenuTestScene::View("SettingsView"));
  menu.StepFor(1.0);
  auto shot = shots::CaptureWindow(menu.engine, "settings.png");
  ASSERT_NE(shot, nullptr);
  // Three columns under the title: driving and sound, graphics, the language.
  EXPECT_GT(shots::ShareOf(*shot, 380, 25, 580, 70, MenuLayout::kText), 0.08f) << "the title";
  EXPECT_GT(shots::ShareOf(*shot, 30, 97, 110, 123, MenuLayout::kAccent, 60), 0.1f) << "the driving heading";
  EXPECT_GT(shots::ShareOf(*shot, 340, 97, 440, 123, MenuLayout::kAccent, 60), 0.1f) << "the graphics heading";
  EXPECT_GT(shots::ShareOf(*shot, 200, 350, 255, 382, MenuLayout::kButton, 12), 0.9f) << "the music toggle's row";
  EXPECT_GT(shots::ShareOf(*shot, 485, 145, 530, 168, MenuLayout::kText), 0.05f) << "the detail dropdown's choice";
  // A box of 6 by 8 pixels within the check mark, small enough to demand a nearly solid fill.
  EXPECT_GT(shots::ShareOf(*shot, 588, 302, 594, 310, MenuLayout::kAccent, 40), 0.9f) << "reflections checked";
  EXPECT_GT(shots::ShareOf(*shot, 582, 348, 600, 364, MenuLayout::kDialog, 12), 0.9f) << "mirrors not";
  const engine::Color picker(0.117f, 0.137f, 0.197f, 1.0f);
  EXPECT_GT(shots::ShareOf(*shot, 670, 220, 930, 300, picker, 12), 0.9f) << "the language picker";
  // The accent colour serves as the sign of an open list, so it must be practically absent here.
  EXPECT_LT(shots::ShareOf(*shot, 670, 220, 930, 300, MenuLayout::kAccent, 40), 0.01f) << "with its list closed";
  EXPECT_EQ(menu.engine.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace garage
