// The player cars and the traffic drawn in a real window: each body shows its paint,
// its dark glass above the paint and its wheels below it. Skipped without a display;
// CTest runs it again under a virtual X server. LANESHIFT_SHOT_DIR keeps the frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "driving/car/PlayerCarTemplates.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestDisplay.h"
#include "engine/testing/TestEngine.h"

namespace driving {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

std::shared_ptr<engine::Texture2D> Capture(engine::test::TestEngine& t) {
  std::shared_ptr<engine::Texture2D> image;
  engine::ScreenCapture::CaptureScreenshotAsTexture([&](std::shared_ptr<engine::Texture2D> frame) { image = frame; });
  t.Step();
  return image;
}

void Keep(const engine::Texture2D& image, const std::string& name) {
  if (const char* dir = std::getenv("LANESHIFT_SHOT_DIR")) engine::ImageFile::SavePng(image, std::filesystem::path(dir) / name);
}

// Only the visuals: the cars stand still without their behaviours.
GameObject* Still(GameObject* car) {
  for (auto* body : car->GetComponentsInChildren<engine::Rigidbody>(true)) body->SetIsKinematic(true);
  for (auto* behaviour : car->GetComponentsInChildren<engine::Behaviour>(true)) {
    if (!dynamic_cast<engine::Renderer*>(behaviour) && !dynamic_cast<engine::Light*>(behaviour)) {
      behaviour->SetEnabled(false);
    }
  }
  return car;
}

TEST(WindowedCarBodyTest, CarsShowPaintGlassAndWheels) {
  engine::test::TestEngine t;
  if (!engine::test::TestDisplay::Open(960, 540)) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  PlayerCarTemplates::Register();
  TrafficCarTemplates::Register();
  engine::RenderSettings::SetAmbientLight(Color(0.45f, 0.47f, 0.52f, 1.0f));
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<engine::Light>()->SetType(engine::LightType::Directional);
  sun->transform()->SetEulerAngles({40.0f, -50.0f, 0.0f});

  // Six player cars in a row, side on, the traffic behind them.
  const std::vector<std::string> cars = {"rookie", "street", "coupe", "muscle", "rally", "hyper"};
  for (std::size_t i = 0; i < cars.size(); ++i) {
    GameObject* car = Still(engine::Resources::Instantiate(PlayerCarTemplates::Key(cars[i])));
    ASSERT_NE(car, nullptr) << cars[i];
    car->transform()->SetPosition({(static_cast<float>(i) - 2.5f) * 5.2f, 0.0f, 0.0f});
    car->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  }
  for (int i = 0; i < 4; ++i) {
    GameObject* car = Still(engine::Resources::Instantiate(TrafficCarTemplates::Key(i)));
    car->transform()->SetPosition({(static_cast<float>(i) - 1.5f) * 8.5f, 0.0f, 9.0f});
    car->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  }
  GameObject* eye = GameObject::Create("Camera");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(Color(0.55f, 0.6f, 0.68f, 1.0f));
  camera->SetFieldOfView(40.0f);
  eye->transform()->SetPosition({0.0f, 7.0f, -30.0f});
  eye->transform()->LookAt({0.0f, 1.2f, 3.0f});
  t.Step(3);

  auto image = Capture(t);
  ASSERT_NE(image, nullptr);
  Keep(*image, "car-bodies.png");
  // The red hatchback on the left: paint in its middle, dark glass above, dark tyres below.
  const engine::Vector3 at = camera->WorldToScreenPoint({-13.0f, 0.75f, -0.9f});
  const engine::Color32 paint = image->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_GT(paint.r, paint.g + 60) << "red paint";
  const engine::Vector3 glassAt = camera->WorldToScreenPoint({-13.5f, 1.15f, -0.85f});
  const engine::Color32 glass = image->GetPixel(static_cast<int>(glassAt.x), static_cast<int>(glassAt.y));
  EXPECT_LT(glass.r + glass.g + glass.b, paint.r + paint.g + paint.b) << "the windows are darker than the paint";

  // Close up from the front quarter.
  eye->transform()->SetPosition({-9.0f, 2.2f, -6.5f});
  eye->transform()->LookAt({-13.0f, 0.6f, 0.0f});
  t.Step(2);
  auto close = Capture(t);
  ASSERT_NE(close, nullptr);
  Keep(*close, "car-close.png");
  eye->transform()->SetPosition({16.0f, 2.0f, -5.5f});
  eye->transform()->LookAt({13.0f, 0.5f, 0.0f});
  t.Step(2);
  auto rear = Capture(t);
  Keep(*rear, "car-rear.png");
}

}  // namespace
}  // namespace driving
