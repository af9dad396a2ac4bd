#pragma once
// Helpers of the tests that look at a real window's frame: the captured frame (kept in
// LANESHIFT_SHOT_DIR when that is set), the share of a box's pixels close to a colour,
// and a ride's road under a blue sky for the overlays drawn over a ride.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "driving/roads/RoadDefinition.h"
#include "driving/roads/RoadPathGenerator.h"
#include "driving/roads/RoadVisuals.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestEngine.h"

namespace shots {

// The next frame written to the data folder under `name`; null (a failure) when it
// was not written.
inline std::shared_ptr<engine::Texture2D> CaptureWindow(engine::test::TestEngine& t, const std::string& name) {
  const auto file = t.DataPath() / name;
  bool written = false;
  engine::ScreenCapture::CaptureScreenshot(file, [&](bool ok) { written = ok; });
  t.Step();
  EXPECT_TRUE(written) << name;
  if (!written) return nullptr;
  if (const char* keep = std::getenv("LANESHIFT_SHOT_DIR")) {
    std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  return engine::ImageFile::Load(file);
}

// The share of pixels in the box [x0, x1) x [y0, y1) (image rows counted from the top)
// whose channels are all within `tolerance` of the colour.
inline float ShareOf(const engine::Texture2D& image, int x0, int y0, int x1, int y1, engine::Color colour,
                     int tolerance = 40) {
  const engine::Color32 c(colour);
  int hits = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const engine::Color32 p = image.GetPixel(x, image.Height() - 1 - y);
      hits += std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
      ++all;
    }
  }
  return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

// How many pixels of the block x0..x1, y0..y1 (inclusive, rows counted from the
// bottom) pass the test.
inline int CountPixels(const engine::Texture2D& image, int x0, int y0, int x1, int y1,
                       const std::function<bool(engine::Color32)>& test) {
  int n = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) n += test(image.GetPixel(x, y)) ? 1 : 0;
  }
  return n;
}

// The Lakeside road seen from behind the player car's place, lit by the sun under a
// blue sky; false when the road does not build.
inline bool BuildRideBackdrop() {
  const driving::RoadDefinition definition = driving::RoadDefinition::Load("Roads/Lakeside");
  const driving::RoadPaths paths = driving::RoadPathGenerator::CreateRoadPaths(definition);
  if (!driving::RoadVisuals::Build(nullptr, definition, paths.pathOrig)) return false;
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->AddComponent<engine::Light>()->SetType(engine::LightType::Directional);
  sun->transform()->SetForward(engine::Vector3(0.3f, -1.0f, 0.2f));
  engine::RenderSettings::SetAmbientLight({0.35f, 0.35f, 0.35f});
  engine::GameObject* eye = engine::GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color(0.35f, 0.6f, 0.95f, 1.0f));
  eye->transform()->SetPosition(paths.pathOrig->Path().GetPositionAtIndex(0) + engine::Vector3(0, 4, -8));
  eye->transform()->SetEulerAngles({12, 0, 0});
  return true;
}

}  // namespace shots
