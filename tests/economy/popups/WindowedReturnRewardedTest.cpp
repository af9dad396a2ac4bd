// The return reward drawn in a real window over the menu: the dimmed screen, the panel
// with the last ride's and the record's boxes, the yellow video button. Skipped
// without a display; CTest runs it again under a virtual X server (display_game_tests).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "driving/maps/MapRecordsLoader.h"
#include "economy/popups/ReturnRewarded.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestDisplay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "garage/menu/MenuLayout.h"
#include "tests/garage/menu/MenuTestScene.h"
#include "tests/support/WindowShots.h"

namespace economy {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

TEST(WindowedReturnRewardedTest, TheOfferSlidesInOverTheDimmedMenu) {
  garage::test::MenuTestScene menu;
  if (!engine::test::TestDisplay::Open(kWidth, kHeight)) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  engine::GameObject::Find("Systems")->AddComponent<driving::MapRecordsLoader>();
  engine::PlayerPrefs::SetString("Lakeside_Records", R"({"id":"Lakeside","maxScore":9000,"maxDrift":4100,"maxSpeed":251})");
  ReturnRewarded::SaveLastResult(1200, 180, 340, "Lakeside");
  menu.UseRemoteConfig(R"({"LAST_RACE_REWARD_ANDROID":true})");
  menu.Load();
  ReturnRewarded* dialog = menu.Menu()->m_returnRewarded.Get();
  ASSERT_TRUE(dialog->mainCanvas->Enabled());
  menu.StepFor(2.0);

  const auto image = shots::CaptureWindow(menu.engine, "return-reward.png");
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->Width(), kWidth);

  // The panel (1300 x 800 in the middle of 1920 x 1080) in place, the screen dimmed around it.
  EXPECT_GT(shots::ShareOf(*image, 180, 100, 300, 140, garage::MenuLayout::kDialog, 12), 0.8f) << "the panel";
  EXPECT_GT(shots::ShareOf(*image, 10, 200, 140, 340, engine::Color(0.015f, 0.02f, 0.035f, 1.0f), 10), 0.8f) << "the dimmed menu";
  // The two score boxes side by side, the title's white letters above.
  const engine::Color box(0.16f, 0.2f, 0.3f, 1.0f);
  EXPECT_GT(shots::ShareOf(*image, 230, 200, 300, 330, box, 12), 0.5f) << "the last ride";
  EXPECT_GT(shots::ShareOf(*image, 660, 200, 730, 330, box, 12), 0.5f) << "the record";
  EXPECT_GT(shots::ShareOf(*image, 330, 90, 630, 130, garage::MenuLayout::kText), 0.05f) << "the title";
  // The yellow video button at the bottom right of the panel.
  EXPECT_GT(shots::ShareOf(*image, 510, 405, 580, 425, garage::MenuLayout::kAccent), 0.6f);
  EXPECT_EQ(dialog->coinsLable->text(), "1200");
}

}  // namespace
}  // namespace economy
