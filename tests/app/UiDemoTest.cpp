#include <gtest/gtest.h>

#include "app/DemoScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/UiRenderQueue.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

TEST(UiDemoTest, BuildsDrawsAndAnswersTaps) {
  test::TestEngine t;
  app::RegisterDemoScenes();
  SceneManager::LoadScene("UiDemo");
  // What the user interface hands the renderer, read before a renderer would take it.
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

}  // namespace
