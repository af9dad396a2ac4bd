/*
 * Checks how a camera turns world points into pixels and back, which objects it sees, and in what
 * order cameras render. Each test gets a fresh engine and a 1280x720 screen from the fixture,
 * whose helpers fill the world with cameras and boxes. Projection tests query the camera directly,
 * so they need no frame. Tests about rendering install their pre-render handlers first, advance a
 * frame with Step(), then read the recorded order and the frame statistics.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiRenderQueue.h"
#include "engine/render/Material.h"
#include "engine/testing/TestEngine.h"
#include "engine/device/Screen.h"

namespace engine {
namespace {

// Compares axis by axis, so a failure names the component that is off. The tolerance is absolute:
// near 1280, neighbouring floats lie about 0.00012 apart, which leaves 1e-3 only a few rounding
// steps at pixel scale.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  // The engine_ member is built before this body runs, so the size is set with an engine in place.
  // Setting it for each test keeps the 800x600 resize in one of them from reaching the next.
  CameraTest() { Screen::SetSize(1280, 720); }

  Camera* MakeCamera(const std::string& name = "Camera", Vector3 position = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go->AddComponent<Camera>();
  }

  // The layer is an index, not a mask: layer 4 is matched by the mask bit 1 << 4.
  GameObject* Box(const std::string& name, Vector3 position, int layer = 0) {
    GameObject* go = Primitives::CreateObject(PrimitiveType::Cube, name);
    go->transform()->SetPosition(position);
    go->SetLayer(layer);
    return go;
  }

  // Keeps the order of the list, so comparing the names also checks the order of the renderers.
  static std::vector<std::string> Names(const std::vector<Renderer*>& renderers) {
    std::vector<std::string> names;
    for (auto* r : renderers) names.push_back(r->Name());
    return names;
  }

  test::TestEngine engine_;
};

TEST_F(CameraTest, PerspectiveScreenPointsOfKnownWorldPoints) {
  Camera* cam = MakeCamera();
  // At 90 degrees the half height of the view equals the depth, since tan 45 is 1; this makes the
  // expected pixels below easy to derive.
  cam->SetFieldOfView(90.0f);
  EXPECT_FLOAT_EQ(cam->Aspect(), 1280.0f / 720.0f);
  // The axis lands on the centre; with a 90 degree view, y = z reaches the top edge.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {640, 360, 10});
  ExpectNear(cam->WorldToScreenPoint({0, 10, 10}), {640, 720, 10});
  // x is -17.78 here; divided by the depth 10 and the aspect 1.78 it gives -1, the left edge,
  // which is pixel 0. The third component stays the distance along the view axis, 10, and is not a
  // normalised depth.
  ExpectNear(cam->WorldToScreenPoint({-10 * 1280.0f / 720.0f, -10, 10}), {0, 0, 10});
  // Right of the camera is right on screen (left-handed world, Z forward).
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 5}).x, 640.0f);
  ExpectNear(cam->WorldToViewportPoint({0, 10, 10}), {0.5f, 1.0f, 10});
}

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
  struct Case {
    bool orthographic;
    Rect viewport;
    Vector3 position;
    Vector3 euler;
  };
  // Both projections run once with the full viewport and once with a partial one plus a rotated
  // camera, so an offset or scale applied in only one direction breaks the round trip.
  const Case cases[] = {
      {false, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}},
      {false, {0.5f, 0.25f, 0.5f, 0.5f}, {3, 2, -7}, {20, -35, 0}},
      {true, {0, 0, 1, 1}, {0, 5, 0}, {90, 0, 0}},
      {true, {0.1f, 0.1f, 0.3f, 0.8f}, {-4, 1, 2}, {10, 160, 5}},
  };
  // Given in camera space with positive z, so each lies in front of the camera whatever its
  // rotation. With the default 60 degree view the last one is just above the top edge (3 / 5 = 0.6
  // against tan 30 = 0.577), so the conversions must not clamp to the screen.
  const Vector3 points[] = {{0, 0, 12}, {2.5f, -1, 30}, {-4, 3, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ortho " << c.orthographic << " viewport x " << c.viewport.x);
    Camera* cam = MakeCamera();
    cam->SetOrthographic(c.orthographic);
    cam->SetViewportRect(c.viewport);
    cam->transform()->SetPosition(c.position);
    cam->transform()->SetEulerAngles(c.euler);
    for (Vector3 local : points) {
      Vector3 world = cam->transform()->TransformPoint(local);
      Vector3 screen = cam->WorldToScreenPoint(world);
      EXPECT_NEAR(screen.z, local.z, 1e-3f);
      // The tolerance is doubled because the point has been through two conversions.
      ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f);
      // A ray through that screen point passes through the world point.
      Ray ray = cam->ScreenPointToRay(screen);
      Vector3 toPoint = world - ray.origin;
      // The cross product of parallel vectors is zero, but so is that of opposite ones; the dot
      // product below rules out a ray pointing away from the point. Normalizing keeps the distance
      // from scaling the error.
      ExpectNear(Vector3::Cross(ray.direction, toPoint.Normalized()), Vector3::Zero(), 1e-3f);
      EXPECT_GT(Vector3::Dot(ray.direction, toPoint), 0.0f);
    }
  }
}

TEST_F(CameraTest, OrthographicViewSpansItsSizeAndRaysRunParallel) {
  Camera* cam = MakeCamera();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(5.0f);
  // The orthographic size is half the view height, so the view is 10 units high and, at 16:9, 2 x
  // 8.89 wide.
  float halfWidth = 5.0f * 1280.0f / 720.0f;
  ExpectNear(cam->WorldToScreenPoint({halfWidth, 5, 3}), {1280, 720, 3});
  ExpectNear(cam->ScreenToWorldPoint({0, 0, 8}), {-halfWidth, -5, 8});
  Ray a = cam->ScreenPointToRay({0, 0, 0}), b = cam->ScreenPointToRay({1280, 720, 0});
  ExpectNear(a.direction, Vector3::Forward());
  ExpectNear(b.direction, Vector3::Forward());
  // Rays start on the near plane, not at the camera's position. With the camera at the origin and
  // unrotated, that distance is also the world z.
  ExpectNear(a.origin, {-halfWidth, -5, cam->NearClipPlane()});
}

TEST_F(CameraTest, TargetTextureGivesThePixelSizeAndScreenResizesFollow) {
  Camera* cam = MakeCamera();
  // Half the width of whatever the camera draws to: 640 of 1280, then 400 of 800, then 128 of the
  // 256 wide texture. The aspect follows from the resulting 128 x 128 pixels, not from the whole
  // texture.
  cam->SetViewportRect({0, 0, 0.5f, 1});
  EXPECT_EQ(cam->PixelWidth(), 640);
  Screen::SetSize(800, 600);  // as the window reports a resize
  EXPECT_EQ(cam->PixelWidth(), 400);
  cam->SetTargetTexture(std::make_shared<RenderTexture>(256, 128));
  EXPECT_EQ(cam->PixelWidth(), 128);
  EXPECT_EQ(cam->PixelHeight(), 128);
  EXPECT_FLOAT_EQ(cam->Aspect(), 1.0f);
}

TEST_F(CameraTest, ProjectionOverrideHoldsUntilReset) {
  Camera* cam = MakeCamera();
  Matrix4x4 standard = cam->ProjectionMatrix();
  // A mirror plane 2 units ahead, facing away from the camera.
  Matrix4x4 oblique = cam->CalculateObliqueMatrix({0, 0, -1, -2});
  cam->SetProjectionMatrix(oblique);
  EXPECT_TRUE(cam->HasProjectionOverride());
  cam->SetFieldOfView(30.0f);  // ignored while overridden
  // View space looks down negative z, so this point is 2 units ahead. It satisfies the plane: -1 x
  // -2 - 2 = 0. x and y are arbitrary, as the plane ignores them.
  Vector4 onPlane = cam->ProjectionMatrix() * Vector4(0.3f, -0.2f, -2.0f, 1.0f);
  EXPECT_NEAR(onPlane.z / onPlane.w, -1.0f, 1e-4f);  // the plane is the new near plane
  cam->ResetProjectionMatrix();
  // Matching the first matrix at 60 degrees also pins that angle as the default field of view.
  cam->SetFieldOfView(60.0f);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(cam->ProjectionMatrix().m[i], standard.m[i]);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* other = MakeCamera("Other");
  Camera* first = MakeCamera("First");
  Camera* second = MakeCamera("Second");
  first->gameObject()->SetTag("MainCamera");
  second->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), first);
  // Disabling the component and deactivating its object, as done next, each take a camera out of
  // the running; the untagged one never steps in.
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{other});
}

TEST_F(CameraTest, CullingMaskLayersSceneAndViewDecideWhatIsDrawn) {
  // Ten units back and looking along +z: the boxes around the origin are in view, and the one at z
  // -20 is behind the camera.
  Camera* cam = MakeCamera("Camera", {0, 0, -10});
  Box("Default", {0, 0, 0}, 0);
  Box("Water", {1, 0, 0}, 4);
  Box("Ui", {-1, 0, 0}, 5);
  Box("Behind", {0, 0, -20}, 0);
  Box("Off", {0, 0, 0}, 0)->GetComponent<MeshRenderer>()->SetEnabled(false);
  EXPECT_EQ(Names(Graphics::VisibleRenderers(*cam)), (std::vector<std::string>{"Default", "Water", "Ui"}));

  // Clears bit 5 alone, which hides the box on layer 5 and keeps the other layers.
  cam->SetCullingMask(~(1 << 5));
  EXPECT_EQ(Names(Graphics::VisibleRenderers(*cam)), (std::vector<std::string>{"Default", "Water"}));
  cam->SetCullingMask(1 << 4);
  EXPECT_EQ(Names(Graphics::VisibleRenderers(*cam)), (std::vector<std::string>{"Water"}));
  cam->SetCullingMask(0);
  EXPECT_TRUE(Graphics::VisibleRenderers(*cam).empty());
  // A mask has bits for layers 0 to 31, so 32 names no layer.
  EXPECT_FALSE(cam->SeesLayer(32));

  // All bits set again, so the empty result below can come only from the camera's scene, which
  // holds none of the boxes.
  cam->SetCullingMask(-1);
  cam->SetScene(SceneManager::CreateScene("Elsewhere"));
  EXPECT_TRUE(Graphics::VisibleRenderers(*cam).empty());
}

TEST_F(CameraTest, FramesDrawTextureCamerasFirstByDepthWithAPreRenderEventEach) {
  Camera* screenLate = MakeCamera("ScreenLate");
  screenLate->SetDepth(5);
  Camera* screenEarly = MakeCamera("ScreenEarly");
  screenEarly->SetDepth(-1);
  Camera* texture = MakeCamera("Texture");
  // The highest depth of the three, yet this camera is expected first: having a target texture
  // outranks depth, which then sorts the screen cameras.
  texture->SetDepth(10);
  texture->SetTargetTexture(std::make_shared<RenderTexture>(64, 64));
  Box("Box", {0, 0, 5});
  RenderSettings::SetSkybox(std::make_shared<Material>("Skybox"));

  std::vector<std::string> order;
  Camera::onPreRender += [&](Camera* c) { order.push_back(c->Name()); };
  engine_.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"Texture", "ScreenEarly", "ScreenLate"}));
  EXPECT_TRUE(texture->TargetTexture()->IsCreated());
  // Three cameras, each drawing the box and the sky.
  EXPECT_EQ(Graphics::LastFrameStats().cameras, 3);
  EXPECT_EQ(Graphics::LastFrameStats().drawCalls, 6);
}

TEST_F(CameraTest, HeadlessFramesCountTheInterfaceAndClearItsQueue) {
  UiDrawCommand cmd;
  // One vertex is enough, since the statistics count commands and not geometry.
  cmd.vertices = {{{0, 0}, {0, 0}, Color32(255, 255, 255, 255)}};
  UiRenderQueue::Submit(cmd);
  UiRenderQueue::Submit(cmd);
  engine_.Step();
  EXPECT_EQ(Graphics::LastFrameStats().uiCommands, 2);
  EXPECT_EQ(Graphics::LastFrameStats().cameras, 0);
  // The frame must empty the queue, or the same commands would be counted again in the next one.
  EXPECT_TRUE(UiRenderQueue::Commands().empty());
  EXPECT_FALSE(Graphics::HasDevice());
}

TEST_F(CameraTest, RenderOnDemandWorksForInactiveCamerasAndStopsRunawayNesting) {
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  auto* offscreen = hidden->AddComponent<Camera>();
  Camera* viewer = MakeCamera("Viewer");
  int offscreenRenders = 0;
  // Like a mirror: the viewer's pre-render draws the hidden camera first.
  Camera::onPreRender += [&](Camera* c) {
    // The nested render raises the same event for the offscreen camera, which is not the viewer,
    // so the nesting ends one level down. The frame skips the inactive camera itself, hence
    // exactly one render, though it still counts in the statistics.
    if (c == viewer) offscreen->Render();
    if (c == offscreen) ++offscreenRenders;
  };
  engine_.Step();
  EXPECT_EQ(offscreenRenders, 1);
  EXPECT_EQ(Graphics::LastFrameStats().cameras, 2);

  // Added beside the first handler, not in place of it. Each render raises the event that starts
  // the next, so the engine has to cut the chain and warn.
  Camera::onPreRender += [&](Camera* c) { c->Render(); };  // renders itself forever
  engine_.ClearLogs();
  engine_.Step();
  EXPECT_TRUE(engine_.HasLog("nested", LogType::Warning));
}

}  // namespace
}  // namespace engine
