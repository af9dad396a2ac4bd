// The garage's paint screen, the tuning view with the new-skin badge and the skin
// screen, and the map chooser mid-scroll, drawn in a real window. Skipped without a
// display; CTest runs it again under a virtual X server (display_game_tests).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/testing/TestDisplay.h"
#include "engine/ui/Button.h"
#include "engine/ui/CircularSnapList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "garage/carselection/CarSelectionView.h"
#include "garage/carselection/PreviewCar.h"
#include "garage/mapselection/MapSelectionHandler.h"
#include "garage/menu/MenuLayout.h"
#include "garage/tuning/SkinTuningView.h"
#include "tests/garage/menu/MenuTestScene.h"
#include "tests/support/WindowShots.h"

namespace garage {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

void Click(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  ASSERT_NE(go, nullptr) << name;
  go->GetComponent<engine::Button>()->Click();
}

TEST(WindowedGarageScreensTest, PaintSkinsWithTheirBadgeAndTheMapChooserMidScroll) {
  test::MenuTestScene menu;
  if (!engine::test::TestDisplay::Open(kWidth, kHeight)) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  menu.Load();
  menu.StepFor(1.5);
  menu.Menu()->EnterView(test::MenuTestScene::View("GarageView"));
  menu.StepFor(1.5);
  PreviewCar* car = menu.Menu()->m_carSelectionView->shownInstance();
  ASSERT_NE(car, nullptr);

  // The tuning view: the skins entry carries the red new-skin badge at its corner.
  menu.Menu()->EnterView(test::MenuTestScene::View("TuningView"));
  menu.StepFor(1.0);
  auto tuning = shots::CaptureWindow(menu.engine, "garage-tuning-badge.png");
  ASSERT_NE(tuning, nullptr);
  EXPECT_GT(shots::ShareOf(*tuning, 913, 464, 926, 477, engine::Color(0.95f, 0.2f, 0.2f, 1.0f), 40), 0.6f) << "the badge";
  EXPECT_GT(shots::ShareOf(*tuning, 785, 465, 905, 495, MenuLayout::kButton, 20), 0.4f) << "the skins button under it";

  // The paint screen with a preset tapped: the swatches, and apply with its price.
  menu.Menu()->EnterView(test::MenuTestScene::View("PaintView"));
  menu.StepFor(1.0);
  Click("Preset0");
  menu.StepFor(0.5);
  auto paint = shots::CaptureWindow(menu.engine, "garage-paint.png");
  ASSERT_NE(paint, nullptr);
  driving::CarPaintColorPreset preset;
  ASSERT_TRUE(car->config().GetColorPreset(0, preset));
  EXPECT_GT(shots::ShareOf(*paint, 44, 396, 84, 436, preset.main, 60), 0.8f) << "the first swatch in its colour";
  EXPECT_GT(shots::ShareOf(*paint, 725, 390, 800, 435, MenuLayout::kAccent, 30), 0.6f) << "the apply button";
  EXPECT_EQ(engine::GameObject::Find("PaintPriceText")->GetComponent<engine::Text>()->text(),
            std::to_string(2 * car->config().paintPrice()));
  EXPECT_GT(shots::ShareOf(*paint, 880, 400, 925, 425, MenuLayout::kAccentText, 40), 0.05f) << "its price's digits";

  // The skin screen: no skin highlighted, the skins' thumbnails beside it.
  menu.Menu()->EnterView(test::MenuTestScene::View("SkinsView"));
  menu.StepFor(1.0);
  auto skins = shots::CaptureWindow(menu.engine, "garage-skins.png");
  ASSERT_NE(skins, nullptr);
  EXPECT_GT(shots::ShareOf(*skins, 41, 371, 87, 380, MenuLayout::kAccent, 30), 0.6f) << "the highlighted no-skin button";
  const auto* first = engine::GameObject::Find("Skin0");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->transform()->Find("Thumbnail")->gameObject()->ActiveSelf());
  EXPECT_LT(shots::ShareOf(*skins, 102, 378, 138, 414, MenuLayout::kButton, 10), 0.3f) << "a picture, not a bare button";

  // The map chooser, caught while its list glides to a tapped map.
  menu.Menu()->EnterView(test::MenuTestScene::View("MapSelectionView"));
  menu.StepFor(1.0);
  MapSelectionHandler* maps = menu.Menu()->m_mapSelectionHandler.Get();
  ASSERT_GE(maps->loadedCount(), 3);
  const std::string target = maps->LoadedMaps()[2]->sceneName();
  Click(("Item_" + target).c_str());
  menu.engine.Step(4);
  auto* list = engine::GameObject::Find("MapList")->GetComponent<engine::CircularSnapList>();
  const float x = engine::GameObject::Find(("Item_" + target).c_str())->GetComponent<engine::RectTransform>()->AnchoredPosition().x;
  EXPECT_GT(std::fabs(x), 5.0f) << "still on its way to the centre";
  EXPECT_LT(std::fabs(x), list->Spacing() * 2.0f);
  auto scroll = shots::CaptureWindow(menu.engine, "map-chooser-scroll.png");
  ASSERT_NE(scroll, nullptr);
  EXPECT_GT(shots::ShareOf(*scroll, 280, 95, 680, 125, MenuLayout::kButton, 20) +
                shots::ShareOf(*scroll, 280, 95, 680, 125, engine::Color(0.2f, 0.45f, 0.3f, 1.0f), 20) +
                shots::ShareOf(*scroll, 280, 95, 680, 125, engine::Color(0.3f, 0.2f, 0.2f, 1.0f), 20),
            0.2f)
      << "the list's items";
  menu.StepFor(1.0);
  EXPECT_EQ(maps->GetShownMap()->sceneName(), target) << "and it arrives";
  EXPECT_EQ(menu.engine.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace garage
