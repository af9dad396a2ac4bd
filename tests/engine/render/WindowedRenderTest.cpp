// Rendering with a real window and OpenGL: skipped without a display; CTest runs
// these again under a virtual X server (the display_* tests).

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugGui.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/UiRenderQueue.h"
#include "engine/testing/TestDisplay.h"
#include "engine/testing/TestEngine.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

#define OPEN_TEST_WINDOW()                                                         \
  do {                                                                             \
    if (!test::TestDisplay::Open(320, 240)) {                                      \
      if (test::TestDisplay::Required()) FAIL() << "the window does not open";     \
      GTEST_SKIP() << "no display";                                                \
    }                                                                              \
  } while (false)

void ExpectPixel(const Texture2D& image, int x, int y, Color32 expected, int tolerance = 2) {
  Color32 p = image.GetPixel(x, y);
  EXPECT_NEAR(p.r, expected.r, tolerance) << "at " << x << ", " << y;
  EXPECT_NEAR(p.g, expected.g, tolerance) << "at " << x << ", " << y;
  EXPECT_NEAR(p.b, expected.b, tolerance) << "at " << x << ", " << y;
}

class WindowedRenderTest : public ::testing::Test {
 protected:
  // A camera 3 units in front of the origin on a black background.
  Camera* MakeCamera(const char* name = "Camera") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({0, 0, -3});
    auto* cam = go->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color::Black());
    return cam;
  }

  GameObject* UnlitBox(Color color) {
    GameObject* box = Primitives::CreateObject(PrimitiveType::Cube, "Box");
    auto material = std::make_shared<Material>("Unlit");
    material->SetMainColor(color);
    box->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return box;
  }

  // The next frame's pixels.
  std::shared_ptr<Texture2D> Capture() {
    std::shared_ptr<Texture2D> frame;
    ScreenCapture::CaptureScreenshotAsTexture([&](std::shared_ptr<Texture2D> f) { frame = std::move(f); });
    engine_.Step();
    return frame;
  }

  test::TestEngine engine_;
};

TEST_F(WindowedRenderTest, ScreenshotShowsTheBoxInItsColourOnTheBackground) {
  OPEN_TEST_WINDOW();
  EXPECT_TRUE(Graphics::HasDevice());
  EXPECT_EQ(Screen::Width(), 320);  // the window reports its size
  EXPECT_EQ(Screen::Height(), 240);
  MakeCamera();
  UnlitBox({0.0f, 1.0f, 0.0f});
  auto frame = Capture();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Width(), 320);
  EXPECT_EQ(frame->Height(), 240);
  ExpectPixel(*frame, 160, 120, {0, 255, 0, 255});
  ExpectPixel(*frame, 5, 5, {0, 0, 0, 255});

  // The same frame as a PNG file.
  auto path = engine_.DataPath() / "shot.png";
  bool written = false;
  ScreenCapture::CaptureScreenshot(path, [&](bool ok) { written = ok; });
  engine_.Step();
  ASSERT_TRUE(written);
  auto file = ImageFile::Load(path);
  ASSERT_NE(file, nullptr);
  ExpectPixel(*file, 160, 120, {0, 255, 0, 255});
  ExpectPixel(*file, 5, 235, {0, 0, 0, 255});
  EXPECT_EQ(engine_.CountLogs(LogType::Error), 0);
}

TEST_F(WindowedRenderTest, LitBoxIsShadedByTheSunAndBlocksWhatIsBehindIt) {
  OPEN_TEST_WINDOW();
  MakeCamera();
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>()->SetType(LightType::Directional);
  sun->transform()->SetForward({0, 0, 1});  // straight onto the face the camera sees
  GameObject* box = Primitives::CreateObject(PrimitiveType::Cube, "Box");
  box->GetComponent<MeshRenderer>()->SharedMaterial()->SetMainColor({0.5f, 0.25f, 0.0f, 1.0f});
  box->GetComponent<MeshRenderer>()->SharedMaterial()->SetFloat("_Glossiness", 0.0f);
  GameObject* behind = UnlitBox(Color::Blue());
  behind->transform()->SetPosition({0, 0, 3});
  behind->transform()->SetLocalScale({10, 10, 1});
  RenderSettings::SetAmbientLight(Color::Black());
  auto frame = Capture();
  ASSERT_NE(frame, nullptr);
  // Fully lit diffuse face: the colour itself (no ambient, no highlight).
  ExpectPixel(*frame, 160, 120, {128, 64, 0, 255}, 3);
  ExpectPixel(*frame, 160, 30, {0, 0, 255, 255});  // the far box shows around it
}

// Low shader quality lights with the sun and ambient light alone: a box lit only by a
// spot light goes dark.
TEST_F(WindowedRenderTest, TheLowQualityKeywordDropsSpotLights) {
  OPEN_TEST_WINDOW();
  MakeCamera();
  RenderSettings::SetAmbientLight(Color::Black());
  GameObject* head = GameObject::Create("Headlight");
  auto* spot = head->AddComponent<Light>();
  spot->SetType(LightType::Spot);
  spot->SetRange(20.0f);
  spot->SetSpotAngle(60.0f);
  head->transform()->SetPosition({0, 0, -2.5f});
  GameObject* box = Primitives::CreateObject(PrimitiveType::Cube, "Box");
  box->GetComponent<MeshRenderer>()->SharedMaterial()->SetMainColor(Color::White());
  auto lit = Capture();
  ASSERT_NE(lit, nullptr);
  EXPECT_GT(lit->GetPixel(160, 120).r, 40);

  Shader::EnableKeyword("QUALITY_LOW");
  auto low = Capture();
  ASSERT_NE(low, nullptr);
  ExpectPixel(*low, 160, 120, {0, 0, 0, 255});
  Shader::DisableKeyword("QUALITY_LOW");
  auto again = Capture();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetPixel(160, 120).r, lit->GetPixel(160, 120).r);
  EXPECT_EQ(engine_.CountLogs(LogType::Error), 0);
}

TEST_F(WindowedRenderTest, EveryBuiltInShaderDrawsWithoutErrors) {
  OPEN_TEST_WINDOW();
  Camera* cam = MakeCamera();
  cam->SetClearFlags(CameraClearFlags::Skybox);
  RenderSettings::SetSkybox(std::make_shared<Material>("Skybox"));
  RenderSettings::SetFog(true);
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>()->SetType(LightType::Directional);
  GameObject* head = GameObject::Create("Headlight");
  auto* spot = head->AddComponent<Light>();
  spot->SetType(LightType::Spot);
  head->transform()->SetPosition({0, 0, -2});
  float x = -2.0f;
  for (const char* shader : {"Unlit", "Lit", "CarPaint", "Emissive", "UI"}) {
    GameObject* ball = Primitives::CreateObject(PrimitiveType::Sphere, shader);
    ball->transform()->SetPosition({x, 0, 0});
    ball->GetComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(shader));
    x += 1.0f;
  }
  GameObject* smoke = GameObject::Create("Smoke");
  smoke->AddComponent<ParticleSystem>()->Emit(20);
  auto frame = Capture();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Graphics::LastFrameStats().drawCalls, 7);  // five balls, the smoke and the sky
  EXPECT_EQ(engine_.CountLogs(LogType::Error), 0);
}

TEST_F(WindowedRenderTest, RenderTexturesTakeACameraAndAreSampledByMaterials) {
  OPEN_TEST_WINDOW();
  // An off-screen camera sees a blue box on layer 8 only.
  Camera* offscreen = MakeCamera("Offscreen");
  offscreen->SetCullingMask(1 << 8);
  auto target = std::make_shared<RenderTexture>(64, 64);
  offscreen->SetTargetTexture(target);
  UnlitBox(Color::Blue())->SetLayer(8);
  // The screen camera sees a quad showing that texture, not the blue box.
  Camera* screen = MakeCamera("Screen");
  screen->SetCullingMask(1 << 0);
  GameObject* quad = Primitives::CreateObject(PrimitiveType::Quad, "Monitor");
  quad->transform()->SetLocalScale({3, 3, 1});
  auto monitor = std::make_shared<Material>("Unlit");
  monitor->SetMainTexture(target);
  quad->GetComponent<MeshRenderer>()->SetSharedMaterial(monitor);

  auto frame = Capture();
  ASSERT_NE(frame, nullptr);
  auto pixels = target->ReadPixels();
  ASSERT_NE(pixels, nullptr);
  ExpectPixel(*pixels, 32, 32, {0, 0, 255, 255});
  ExpectPixel(*pixels, 1, 1, {0, 0, 0, 255});
  ExpectPixel(*frame, 160, 120, {0, 0, 255, 255});

  // Released and resized, it is made again at the new size on its next use.
  target->Release();
  EXPECT_FALSE(target->IsCreated());
  target->SetSize(32, 16);
  engine_.Step();
  EXPECT_TRUE(target->IsCreated());
  ASSERT_NE(target->ReadPixels(), nullptr);
  EXPECT_EQ(target->ReadPixels()->Width(), 32);
}

TEST_F(WindowedRenderTest, InterfaceDrawsOverTheSceneAndDiagnosticsOverEverything) {
  OPEN_TEST_WINDOW();
  MakeCamera();
  UnlitBox(Color::Green());
  // A red user interface square at the bottom-left corner (UI origin bottom-left).
  auto square = [] {
    UiDrawCommand cmd;
    Color32 red(255, 0, 0, 255);
    cmd.vertices = {{{0, 0}, {0, 0}, red}, {{0, 40}, {0, 1}, red}, {{40, 40}, {1, 1}, red}, {{40, 0}, {1, 0}, red}};
    cmd.indices = {0, 1, 2, 0, 2, 3};
    UiRenderQueue::Submit(std::move(cmd));
  };
  Engine::AddFrameHook(FramePhase::Render, square, -10);
  // A diagnostics button over the middle of the box.
  DebugGui::onGUI += +[] { DebugGui::Button({140, 100, 40, 40}, ""); };
  auto frame = Capture();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(UiRenderQueue::Commands().empty());
  ExpectPixel(*frame, 20, 20, {255, 0, 0, 255});
  Color32 button = frame->GetPixel(160, 120);  // image rows bottom to top: the middle
  EXPECT_FALSE(button.r == 0 && button.g == 255 && button.b == 0) << "the button is not drawn over the box";
  ExpectPixel(*frame, 125, 120, {0, 255, 0, 255});
}

TEST_F(WindowedRenderTest, PumpHandsEventsToListenersAndTurnsThemIntoApplicationState) {
  OPEN_TEST_WINDOW();
  engine_.Step(3);  // what the window system says about the new window comes first
  int events = 0;
  int listener = Window::AddEventListener([&](const SDL_Event& e) { events += e.type == SDL_USEREVENT; });
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_PushEvent(&user);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  focus.window.windowID = SDL_GetWindowID(Window::NativeWindow());
  SDL_PushEvent(&focus);
  EXPECT_FALSE(Input::GetKey(KeyCode::Z));  // input listens to the pump from its first use
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_z;
  SDL_PushEvent(&key);
  engine_.Step();
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(Application::IsFocused());
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Z));

  Window::RemoveEventListener(listener);
  SDL_PushEvent(&user);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  engine_.Step();
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(Application::IsQuitting());
}

}  // namespace
}  // namespace engine
