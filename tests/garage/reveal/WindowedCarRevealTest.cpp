// A new car's reveal drawn half-way in a real window: the grey cloth still covers the
// rear of the car, a glowing edge runs across it and the car's paint shows where the
// cloth has burnt. Skipped without a display; CTest runs it again under a virtual X
// server. LANESHIFT_SHOT_DIR keeps the frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestDisplay.h"
#include "engine/testing/TestEngine.h"
#include "garage/carselection/PreviewCarTemplates.h"
#include "garage/reveal/CarCoverController.h"
#include "garage/reveal/CombustionEffect.h"

namespace garage {
namespace {

using engine::Color32;

// A match adds 1 and a miss 0. The 640 by 360 frame has 230400 pixels, so the limits used below,
// 100 to 2000, ask for less than one percent of it.
int Count(const engine::Texture2D& image, bool (*match)(const Color32&)) {
  int n = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) n += match(image.GetPixel(x, y));
  }
  return n;
}

// The bounds on green keep pure red and pale yellow out: (255, 150, 40) counts, while (255, 240,
// 40) does not.
bool IsFlame(const Color32& p) { return p.r > 200 && p.g > 90 && p.g < 230 && p.b < 90; }
// Cloth is a grey leaning slightly to blue. (100, 105, 120) passes with blue 20 above red and
// green 5 above it. The camera's background has a red of about 20, below the limit of 40, so empty
// sky is not counted.
bool IsCloth(const Color32& p) {
  return p.b > p.r && p.b - p.r < 40 && p.r > 40 && p.r < 170 && std::abs(p.g - p.r) < 25;
}
// Green has to lead both other channels clearly: (60, 140, 80) passes, since 140 is above 60 + 50
// and above 80 + 30.
bool IsGreenPaint(const Color32& p) { return p.g > 120 && p.g > p.r + 50 && p.g > p.b + 30; }

TEST(WindowedCarRevealTest, HalfWayTheClothBurnsAlongAGlowingEdgeAndTheCarShows) {
  engine::test::TestEngine t;
  if (!engine::test::TestDisplay::Open(640, 360)) {
    // Where a display is required, a window that does not open is a failure. Anywhere else the
    // test is only skipped.
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  // The templates have to be registered before the car is instantiated by its key further down.
  PreviewCarTemplates::Register();
  engine::RenderSettings::SetAmbientLight(engine::Color(0.45f, 0.47f, 0.52f, 1.0f));
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->AddComponent<engine::Light>()->SetType(engine::LightType::Directional);
  sun->transform()->SetEulerAngles({45.0f, -40.0f, 0.0f});
  engine::GameObject* eye = engine::GameObject::Create("Camera");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color(0.08f, 0.09f, 0.12f, 1.0f));
  camera->SetFieldOfView(40.0f);
  eye->transform()->SetPosition({5.5f, 2.2f, 4.0f});
  eye->transform()->LookAt({0.0f, 0.6f, 0.0f});

  engine::GameObject* car = engine::Resources::Instantiate(PreviewCarTemplates::Key("hyper"));
  ASSERT_NE(car, nullptr);
  auto* reveal = car->GetComponent<CarCoverController>();
  // The wait follows the progress and not a frame count, with 120 as its limit. Pausing straight
  // afterwards holds the burn near the middle while more frames are drawn.
  t.StepUntil([&] { return reveal->m_effect->progress() >= 0.5f; }, 120);
  reveal->PauseAnimation();
  t.Step(2);
  std::shared_ptr<engine::Texture2D> image;
  // The frame arrives through the callback during the next step. The callback captures the local
  // pointer by reference, so that step has to run before this scope ends.
  engine::ScreenCapture::CaptureScreenshotAsTexture([&](std::shared_ptr<engine::Texture2D> frame) { image = frame; });
  t.Step();
  ASSERT_NE(image, nullptr);
  // Without the variable no file is written, and the pixel checks run either way.
  if (const char* dir = std::getenv("LANESHIFT_SHOT_DIR")) {
    engine::ImageFile::SavePng(*image, std::filesystem::path(dir) / "reveal-half.png");
  }
  EXPECT_GT(Count(*image, &IsCloth), 2000) << "the cloth still stands over part of the car";
  EXPECT_GT(Count(*image, &IsFlame), 100) << "the burning edge";
  EXPECT_GT(Count(*image, &IsGreenPaint), 1000) << "the car shows where the cloth is gone";
  EXPECT_EQ(t.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace garage
