// A map's road drawn in a real window: skipped without a display; CTest runs it
// again under a virtual X server (display_game_tests).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "driving/roads/RoadDefinition.h"
#include "driving/roads/RoadPathGenerator.h"
#include "driving/roads/RoadVisuals.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestDisplay.h"
#include "engine/testing/TestEngine.h"

namespace driving {
namespace {

// Grey means neighbouring channels at most 12 apart, so (90, 95, 100) passes with two gaps of 5.
// The floor on green keeps the black background out.
bool IsAsphaltOrPaint(const engine::Color32& p) {
  return std::abs(p.r - p.g) <= 12 && std::abs(p.g - p.b) <= 12 && p.g > 30;
}
// Green must lead red and blue by about a third. The product is taken before the integer division:
// red 50 gives 650 / 10 = 65, so green needs at least 66.
bool IsGrass(const engine::Color32& p) { return p.g > 40 && p.g > p.r * 13 / 10 && p.g > p.b * 13 / 10; }

TEST(WindowedRoadTest, FromAboveTheRoadShowsAsAsphaltOnGrass) {
  engine::test::TestEngine t;
  if (!engine::test::TestDisplay::Open(320, 240)) {
    // A missing display only skips the test, unless the run demands one; then it fails.
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  const RoadDefinition definition = RoadDefinition::Load("Roads/Lakeside");
  const RoadPaths paths = RoadPathGenerator::CreateRoadPaths(definition);
  ASSERT_NE(RoadVisuals::Build(nullptr, definition, paths.pathOrig), nullptr);

  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->AddComponent<engine::Light>()->SetType(engine::LightType::Directional);
  sun->transform()->SetForward(engine::Vector3(0.3f, -1.0f, 0.2f));
  engine::RenderSettings::SetAmbientLight({0.35f, 0.35f, 0.35f});
  // Looking straight down from 120 m onto the start of the loop, where the road runs along +z.
  engine::GameObject* eye = engine::GameObject::Create("Camera");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  // Black matches neither colour test, so bare background counts as neither road nor grass.
  camera->SetBackgroundColor(engine::Color::Black());
  eye->transform()->SetPosition(paths.pathOrig->Path().GetPositionAtIndex(0) + engine::Vector3(0, 120, 0));
  // Pitched down by 90 degrees, the camera has +z as its image's up direction, so the road runs
  // from bottom to top.
  eye->transform()->SetEulerAngles({90, 0, 0});

  const auto file = t.DataPath() / "road.png";
  bool written = false;
  // The callback sets written during the step below, so the file is read only after that.
  engine::ScreenCapture::CaptureScreenshot(file, [&](bool ok) { written = ok; });
  t.Step();
  ASSERT_TRUE(written);
  const auto image = engine::ImageFile::Load(file);
  ASSERT_NE(image, nullptr);
  // The fixed pixel positions checked at the end rely on this width.
  ASSERT_EQ(image->Width(), 320);

  int asphalt = 0, grass = 0, pixels = 0;
  std::set<std::uint32_t> colours;
  // Every second pixel of every second row: 160 x 120 = 19200 samples.
  for (int y = 0; y < image->Height(); y += 2) {
    for (int x = 0; x < image->Width(); x += 2) {
      const engine::Color32 p = image->GetPixel(x, y);
      colours.insert(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b);
      asphalt += IsAsphaltOrPaint(p);
      grass += IsGrass(p);
      ++pixels;
    }
  }
  EXPECT_GE(colours.size(), 3u) << "blank";
  // The road (14 m of some 140 m in view) runs down the middle; grass is all around it.
  EXPECT_GT(asphalt, pixels / 25);
  // With 19200 samples, asphalt must lie between 768 and 6400, and grass above 9600.
  EXPECT_LT(asphalt, pixels / 3);
  EXPECT_GT(grass, pixels / 2);
  // The image centre looks straight down on the path's first point; the other two pixels lie 20
  // from the left and right edges.
  EXPECT_TRUE(IsAsphaltOrPaint(image->GetPixel(160, 120)));
  EXPECT_TRUE(IsGrass(image->GetPixel(20, 120)));
  EXPECT_TRUE(IsGrass(image->GetPixel(300, 120)));
  EXPECT_EQ(t.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace driving
