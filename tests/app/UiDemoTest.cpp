// The UiDemo scene headless (it builds, draws and answers taps) and, under a
// display, in a real frame (`laneshift --scene UiDemo --screenshot FILE`).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/DemoScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ImageFile.h"
#include "engine/render/UiRenderQueue.h"
#include "engine/testing/TestDisplay.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/Window.h"

namespace {

using namespace engine;

TEST(UiDemoTest, BuildsDrawsAndAnswersTaps) {
  test::TestEngine t;
  app::RegisterDemoScenes();
  SceneManager::LoadScene("UiDemo");
  // What the user interface hands the renderer, read before a renderer would take it.
  UiRenderQueue::SetCollectHeadless(true);
  std::size_t commands = 0;
  Engine::AddFrameHook(FramePhase::Render, [&] { commands = UiRenderQueue::Commands().size(); }, -50);
  t.Step(90);
  EXPECT_GT(commands, 3u);

  auto* status = GameObject::Find("Status")->GetComponentInChildren<Text>();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->text(), "Panel in");  // the panel's sequence ran
  ASSERT_TRUE(EventSystem::current()->Tap("GarageButton"));
  t.Step(3);
  EXPECT_EQ(status->text(), "Pressed <b>Garage</b>");

  auto* panel = dynamic_cast<RectTransform*>(GameObject::Find("TweenPanel")->transform());
  EXPECT_NEAR(panel->AnchoredPosition().x, -80.0f, 1e-3f);
  EXPECT_EQ(t.CountLogs(LogType::Error) + t.CountLogs(LogType::Exception), 0);
}

// CTest runs it again under a virtual X server (the "Screenshot*" display tests).
TEST(ScreenshotUiDemoTest, FrameShowsTheControlsAndTheirText) {
  if (!Window::HasDisplay()) {
    if (test::TestDisplay::Required()) FAIL() << "no display";
    GTEST_SKIP() << "no display";
  }
  test::TestEngine t;  // for its temporary folder
  auto shot = t.DataPath() / "ui.png";
  std::string command = std::string("'") + LANESHIFT_BINARY + "' --scene UiDemo --screenshot '" + shot.string() +
                        "' --data '" + (t.DataPath() / "data").string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  auto image = ImageFile::Load(shot);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->Width(), 1280);
  ASSERT_EQ(image->Height(), 720);
  // Rows from the bottom; the canvas scales 1920 x 1080 down to 1280 x 720.
  Color32 background = image->GetPixel(640, 570);
  Color32 button = image->GetPixel(80, 500);      // the Play button, beside its caption
  Color32 fill = image->GetPixel(90, 177);        // the volume slider's fill
  EXPECT_LT(background.r + background.g + background.b, 90);
  EXPECT_GT(button.r, 150);
  EXPECT_NEAR(button.g, button.b, 12);
  EXPECT_GT(fill.r, 200);
  EXPECT_GT(fill.g, 150);
  EXPECT_LT(fill.b, 80);
  // The title's glyphs: light pixels along its line.
  int light = 0;
  for (int x = 320; x < 960; x += 2) {
    for (int y = 650; y < 690; y += 2) light += image->GetPixel(x, y).r > 200;
  }
  EXPECT_GT(light, 200);
}

}  // namespace
