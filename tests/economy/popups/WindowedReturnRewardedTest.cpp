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

namespace economy {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

float Share(const engine::Texture2D& image, int x0, int y0, int x1, int y1, engine::Color colour, int tolerance = 40) {
  const engine::Color32 c(colour);
  int hits = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const engine::Color32 p = image.GetPixel(x, kHeight - 1 - y);
      hits += std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
      ++all;
    }
  }
  return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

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

  const auto file = menu.engine.DataPath() / "return-reward.png";
  bool written = false;
  engine::ScreenCapture::CaptureScreenshot(file, [&](bool ok) { written = ok; });
  menu.engine.Step();
  ASSERT_TRUE(written);
  if (const char* keep = std::getenv("LANESHIFT_SHOT_DIR")) {
    std::filesystem::copy_file(file, std::filesystem::path(keep) / "return-reward.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  const auto image = engine::ImageFile::Load(file);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->Width(), kWidth);

  // The panel (1300 x 800 in the middle of 1920 x 1080) in place, the screen dimmed around it.
  EXPECT_GT(Share(*image, 180, 100, 300, 140, garage::MenuLayout::kDialog, 12), 0.8f) << "the panel";
  EXPECT_GT(Share(*image, 10, 200, 140, 340, engine::Color(0.015f, 0.02f, 0.035f, 1.0f), 10), 0.8f) << "the dimmed menu";
  // The two score boxes side by side, the title's white letters above.
  const engine::Color box(0.16f, 0.2f, 0.3f, 1.0f);
  EXPECT_GT(Share(*image, 230, 200, 300, 330, box, 12), 0.5f) << "the last ride";
  EXPECT_GT(Share(*image, 660, 200, 730, 330, box, 12), 0.5f) << "the record";
  EXPECT_GT(Share(*image, 330, 90, 630, 130, garage::MenuLayout::kText), 0.05f) << "the title";
  // The yellow video button at the bottom right of the panel.
  EXPECT_GT(Share(*image, 510, 405, 580, 425, garage::MenuLayout::kAccent), 0.6f);
  EXPECT_EQ(dialog->coinsLable->text(), "1200");
}

}  // namespace
}  // namespace economy
