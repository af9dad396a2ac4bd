// The garage in a window: a car on its lit stage with the carousel's buttons and the
// strip of thumbnails, and the spec screen with its bars.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestDisplay.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "garage/carselection/CarSelectionHandler.h"
#include "garage/menu/MenuLayout.h"
#include "tests/garage/menu/MenuTestScene.h"
#include "tests/support/WindowShots.h"

namespace garage {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;


// The share of pixels in the box that are neither the background nor a flat grey: the
// lit paint of a car.
float Coloured(const engine::Texture2D& image, int x0, int y0, int x1, int y1) {
  int hits = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const engine::Color32 p = image.GetPixel(x, kHeight - 1 - y);
      const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
      hits += hi - lo > 60;
      ++all;
    }
  }
  return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

TEST(WindowedGarageTest, TheGarageShowsTheCarOnItsStageAndTheSpecScreenItsBars) {
  test::MenuTestScene menu;
  if (!engine::test::TestDisplay::Open(kWidth, kHeight)) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  menu.Load();
  auto* cars = engine::GameObject::Find("CarSelection")->GetComponent<CarSelectionHandler>();
  ASSERT_TRUE(cars->isInitialized());
  // The red rookie, revealed before, so that no cover hides it.
  engine::PlayerPrefs::SetInt("rookie_CoverShown", 1);
  cars->MoveSelectionTo("rookie");
  menu.Menu()->EnterView(test::MenuTestScene::View("GarageView"));
  menu.StepFor(3.0);

  auto garage = shots::CaptureWindow(menu.engine, "garage.png");
  ASSERT_NE(garage, nullptr);
  ASSERT_EQ(garage->Width(), kWidth);
  EXPECT_GT(Coloured(*garage, 330, 200, 630, 350), 0.15f) << "the car's paint on the stage";
  EXPECT_GT(shots::ShareOf(*garage, 760, 395, 920, 430, MenuLayout::kAccent), 0.6f) << "the select button";
  EXPECT_GT(shots::ShareOf(*garage, 600, 395, 720, 430, MenuLayout::kButton, 20), 0.5f) << "the tune button";
  EXPECT_GT(shots::ShareOf(*garage, 180, 465, 780, 525, MenuLayout::kPanel, 30) +
                shots::ShareOf(*garage, 180, 465, 780, 525, MenuLayout::kButton, 20), 0.3f)
      << "the strip of thumbnails";
  EXPECT_GT(shots::ShareOf(*garage, 280, 470, 360, 500, engine::Color(0.75f, 0.1f, 0.1f, 1.0f), 80), 0.3f)
      << "the rookie's red swatch in the strip";

  // The spec screen: the panel with its four rows of bars on the left, the top speed
  // moved up two stages: its tuned bar runs on past the base bar, the apply button
  // shows the price.
  menu.Menu()->EnterView(test::MenuTestScene::View("TuningView"));
  menu.StepFor(1.0);
  engine::GameObject::Find("SpeedRow")->transform()->Find("Slider")->gameObject()->GetComponent<engine::Slider>()->SetValue(2.0f);
  menu.StepFor(2.0);
  auto specs = shots::CaptureWindow(menu.engine, "specs.png");
  ASSERT_NE(specs, nullptr);
  EXPECT_GT(shots::ShareOf(*specs, 40, 120, 360, 470, MenuLayout::kPanel, 30), 0.4f) << "the spec panel";
  auto* bar = engine::GameObject::Find("PowerRow")->transform()->Find("BaseBar")->gameObject()->GetComponent<engine::Image>();
  EXPECT_GT(bar->FillAmount(), 0.05f) << "the base power bar is filled";
  EXPECT_GT(shots::ShareOf(*specs, 40, 120, 360, 470, MenuLayout::kText, 30), 0.02f) << "white base bars and labels";
  auto* speedBase = engine::GameObject::Find("SpeedRow")->transform()->Find("BaseBar")->gameObject()->GetComponent<engine::Image>();
  auto* speedTuned = engine::GameObject::Find("SpeedRow")->transform()->Find("TunedBar")->gameObject()->GetComponent<engine::Image>();
  EXPECT_GT(speedTuned->FillAmount(), speedBase->FillAmount() + 0.01f);
  EXPECT_GT(shots::ShareOf(*specs, 40, 120, 360, 470, MenuLayout::kAccent, 40), 0.003f) << "the tuned part in yellow";
  EXPECT_TRUE(engine::GameObject::Find("ApplyButton") != nullptr) << "the apply button with its price";
  EXPECT_GT(shots::ShareOf(*specs, 180, 400, 360, 470, MenuLayout::kAccent, 40), 0.2f) << "the apply button";
  EXPECT_EQ(menu.engine.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace garage
