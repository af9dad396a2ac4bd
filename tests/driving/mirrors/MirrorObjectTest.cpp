// Mirrors: the reflected camera, the texture sized to the mirror on screen, the
// shared hidden camera and its per-frame limit, and the floor that low-memory
// devices go without.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "driving/mirrors/MirrorFloor.h"
#include "driving/mirrors/MirrorObject.h"
#include "engine/core/GameObject.h"
#include "engine/device/SystemInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/TestEngine.h"
#include "framework/logging/WYNDebugExtensions.h"

namespace driving {
namespace {

using engine::Camera;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class MirrorObjectTest : public ::testing::Test {
 protected:
  engine::test::TestEngine engine_;

  static Camera* Viewer(const char* name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<Camera>();
  }
  // A 2 x 1 mirror at `at`, facing -z (towards a viewer in front of it at lower z).
  static MirrorObject* Mirror(const Vector3& at, const Quaternion& rotation = Quaternion::Identity()) {
    GameObject* go = GameObject::Create("Mirror");
    go->transform()->SetPositionAndRotation(at, rotation);
    auto mesh = engine::Primitives::Quad(2.0f, 1.0f);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Unlit"));
    go->SetActive(false);
    auto* mirror = go->AddComponent<MirrorObject>();
    mirror->m_renderTexture = std::make_shared<engine::RenderTexture>(4, 4);
    go->SetActive(true);
    return mirror;
  }
};

TEST(MirrorReflectTest, TheLineOfSightTurnsOffThePlane) {
  struct Case {
    Vector3 d, n, r;
  };
  const Case cases[] = {
      {{0, 0, 1}, {0, 0, -1}, {0, 0, -1}},     // straight on: straight back
      {{1, 0, 1}, {0, 0, -1}, {1, 0, -1}},     // at 45 degrees: the other 45
      {{1, 0, 0}, {0, 0, -1}, {1, 0, 0}},      // along the plane: unchanged
      {{0, -2, 3}, {0, 1, 0}, {0, 2, 3}},      // a floor: down becomes up
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MirrorObject::Reflect(c.d, c.n), c.r);
  }
}

TEST(MirrorReflectTest, TheTextureTakesTheMirrorsRectangleRoundedHalvesToEven) {
  struct Case {
    float minX, maxX, minY, maxY, s;
    int w, h;          // the sampled screen
    int wantW, wantH;
  };
  const Case cases[] = {
      {100.0f, 300.5f, 50.0f, 150.5f, 1.0f, 1280, 720, 200, 100},   // 200.5 and 100.5: down to even
      {100.0f, 301.5f, 50.0f, 151.5f, 1.0f, 1280, 720, 202, 102},   // 201.5 and 101.5: up to even
      {100.0f, 300.0f, 50.0f, 150.0f, 0.5f, 640, 360, 100, 50},     // at half the resolution
      {-500.0f, 2000.0f, -100.0f, 900.0f, 1.0f, 1280, 720, 1280, 720},  // larger than the screen
      {-400.0f, -100.0f, 50.0f, 150.0f, 1.0f, 1280, 720, -100, 100},   // left of the screen
      {200.0f, 200.0f, 50.0f, 150.0f, 1.0f, 1280, 720, 0, 100},        // edge on
  };
  for (const Case& c : cases) {
    int w = c.w, h = c.h;
    MirrorObject::TextureSize(c.minX, c.maxX, c.minY, c.maxY, c.s, w, h);
    EXPECT_EQ(w, c.wantW) << c.minX << ".." << c.maxX;
    EXPECT_EQ(h, c.wantH) << c.minY << ".." << c.maxY;
  }
}

TEST_F(MirrorObjectTest, TheSharedCameraStandsAtTheViewersReflectionAndDrawsIntoTheMirrorsRectangle) {
  Camera* viewer = Viewer("Viewer", {1.0f, 0.5f, -4.0f});
  viewer->transform()->SetRotation(Quaternion::LookRotation(Vector3(-1.0f, -0.5f, 4.0f)));
  MirrorObject* mirror = Mirror({0.0f, 0.0f, 0.0f});
  Camera* shared = MirrorObject::RenderCamera();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->Name(), "[MIRROR] Mirror Camera");
  EXPECT_FALSE(shared->gameObject()->ActiveSelf());

  engine_.Step();
  EXPECT_EQ(mirror->RenderedThisFrame(), 1);
  // Behind the mirror, the viewer's position reflected in its plane.
  EXPECT_LT(Vector3::Distance(shared->transform()->Position(), {1.0f, 0.5f, 4.0f}), 1e-4f);
  EXPECT_LT(Vector3::Distance(shared->transform()->Forward(), Vector3(-1.0f, -0.5f, -4.0f).Normalized()), 1e-4f);
  EXPECT_EQ(shared->TargetTexture(), mirror->m_renderTexture);
  EXPECT_FLOAT_EQ(shared->NearClipPlane(), 0.1f);
  EXPECT_FLOAT_EQ(shared->FarClipPlane(), 20.0f);
  EXPECT_FALSE(shared->HasProjectionOverride());  // reset after its render
  // The texture: the mirror's rectangle on the viewer's screen.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  const auto quad = engine::Primitives::Quad(2.0f, 1.0f);
  for (const Vector3& v : quad->Vertices()) {
    const Vector3 p = viewer->WorldToScreenPoint(v);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int w = viewer->PixelWidth(), h = viewer->PixelHeight();
  MirrorObject::TextureSize(minX, maxX, minY, maxY, 1.0f, w, h);
  EXPECT_GT(w, 10);
  EXPECT_EQ(mirror->m_renderTexture->Width(), w);
  EXPECT_EQ(mirror->m_renderTexture->Height(), h);
  EXPECT_TRUE(mirror->m_renderTexture->IsCreated());
}

TEST_F(MirrorObjectTest, EachViewerIsDrawnForOnceAndAtMostTwoAFrame) {
  Viewer("A", {0.0f, 0.0f, -4.0f});
  Viewer("B", {0.5f, 0.0f, -4.0f});
  Viewer("C", {-0.5f, 0.0f, -4.0f});
  MirrorObject* mirror = Mirror({0.0f, 0.0f, 0.0f});
  int draws = 0;
  engine::Camera::onPreRender += [&](Camera* c) {
    if (c == MirrorObject::RenderCamera()) ++draws;
  };
  engine_.Step();
  EXPECT_EQ(mirror->RenderedThisFrame(), 2);
  EXPECT_EQ(draws, 2);
  // A viewer asking again in the same frame gets nothing more.
  mirror->TryRender(engine::Camera::AllCameras().front());
  EXPECT_EQ(draws, 2);
  engine_.Step();
  EXPECT_EQ(draws, 4);
}

TEST_F(MirrorObjectTest, AMirrorOffScreenDrawsNothingAndTheLastOneDisabledTakesTheCameraAlong) {
  Viewer("Viewer", {0.0f, 0.0f, -4.0f});
  // Beside the view, 40 units to the right.
  MirrorObject* off = Mirror({40.0f, 0.0f, 0.0f});
  int draws = 0;
  engine::Camera::onPreRender += [&](Camera* c) {
    if (c == MirrorObject::RenderCamera()) ++draws;
  };
  engine_.Step();
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(off->m_renderTexture->Width(), 4);

  MirrorObject* second = Mirror({0.0f, 0.0f, 0.0f});
  Camera* shared = MirrorObject::RenderCamera();
  off->SetEnabled(false);
  EXPECT_EQ(MirrorObject::RenderCamera(), shared);
  second->SetEnabled(false);
  EXPECT_EQ(MirrorObject::RenderCamera(), nullptr);
  engine_.Step();
  EXPECT_EQ(GameObject::Find("[MIRROR] Mirror Camera", true), nullptr);
  second->SetEnabled(true);
  ASSERT_NE(MirrorObject::RenderCamera(), nullptr);
  EXPECT_NE(MirrorObject::RenderCamera(), shared);
}

TEST_F(MirrorObjectTest, TheFloorIsHiddenUpTo4999MegabytesAndLogsTheSize) {
  framework::WYNDebugExtensions::SetEnabled(framework::WYNDebug::Game, true);
  for (int memory : {4999, 5000}) {
    SCOPED_TRACE(memory);
    engine::SystemInfo::SetSystemMemorySize(memory);
    engine_.ClearLogs();
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<MirrorFloor>();
    engine_.Step();
    EXPECT_EQ(floor->ActiveSelf(), memory > 4999);
    EXPECT_TRUE(engine_.HasLog(std::to_string(memory) + " MB"));
  }
}

}  // namespace
}  // namespace driving
