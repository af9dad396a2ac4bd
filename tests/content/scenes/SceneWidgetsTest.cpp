// The framework loader's small scene tools: progress widgets, the back key, the
// progress ring, the old scene enumeration.

#include <gtest/gtest.h>

#include "content/scenes/wyn/CircleAnimationLoader.h"
#include "content/scenes/wyn/GoToSceneButton.h"
#include "content/scenes/wyn/LoadingIndicator.h"
#include "content/scenes/wyn/LoadingPercent.h"
#include "content/scenes/wyn/LoadingProgressRect.h"
#include "content/scenes/wyn/SceneLoader.h"
#include "content/scenes/wyn/SwitchBackToScene.h"
#include "economy/analytics/AnalyticsManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "tests/content/scenes/SceneFlowFixture.h"

namespace content::wyn {
namespace {

TEST(SceneWidgetsTest, ProgressWidgetsStartEmptyAndFollowTheLoadProgress) {
  engine::test::TestEngine t;
  auto* rect = engine::RectTransform::Create("bar");
  // The bar starts full, so the zero read below can only come from the indicator resetting the
  // image. The text "old" and the anchor of 1 serve the same purpose for the other two widgets.
  rect->gameObject()->AddComponent<engine::Image>()->SetFillAmount(1.0f);
  auto* indicator = rect->gameObject()->AddComponent<LoadingIndicator>();
  auto* line = engine::RectTransform::Create("percent");
  line->gameObject()->AddComponent<engine::Text>()->SetText("old");
  line->gameObject()->AddComponent<LoadingPercent>();
  auto* grow = engine::RectTransform::Create("grow");
  grow->SetAnchorMax({1.0f, 1.0f});
  grow->gameObject()->AddComponent<LoadingProgressRect>();

  // No frame has been stepped yet, so each widget must already be empty when AddComponent returns.
  EXPECT_EQ(indicator->indicator->FillAmount(), 0.0f);
  EXPECT_EQ(line->gameObject()->GetComponent<engine::Text>()->text(), "");
  EXPECT_EQ(grow->AnchorMax().x, 0.0f);
  // The percentage is rounded to one decimal: 0.4567 is 45.67 percent and is shown as "45.7%".
  SceneLoaderBase::ChangeLoadProgress(0.4567f);
  EXPECT_FLOAT_EQ(indicator->indicator->FillAmount(), 0.4567f);
  EXPECT_EQ(line->gameObject()->GetComponent<engine::Text>()->text(), "45.7%");
  EXPECT_FLOAT_EQ(grow->AnchorMax().x, 0.4567f);
  rect->gameObject()->SetActive(false);
  SceneLoaderBase::ChangeLoadProgress(0.9f);
  EXPECT_FLOAT_EQ(indicator->indicator->FillAmount(), 0.4567f) << "disabled, it no longer follows";
}

TEST(SceneWidgetsTest, TheRingTurnsBetweenItsAnglesWithTheValueClamped) {
  engine::test::TestEngine t;
  auto* ring = engine::GameObject::Create("ring")->AddComponent<CircleAnimationLoader>();
  // The handle is the ring's own transform, so the angle can be read back from the same object.
  ring->m_rotateHandle = ring->transform();
  ring->m_from = 10.0f;
  ring->m_to = 100.0f;
  struct Case {
    float value, angle;
  };
  // The angle is from + value * (to - from), with the value held to 0..1 first. Here 0.5 gives 10
  // + 0.5 * 90 = 55, while 1.5 counts as 1 and gives 100, and -1 counts as 0 and gives 10.
  for (const Case& c : {Case{1.5f, 100.0f}, Case{-1.0f, 10.0f}, Case{0.5f, 55.0f}}) {
    ring->SetValue(c.value);
    EXPECT_NEAR(ring->transform()->EulerAngles().z, c.angle, 1e-3f) << c.value;
  }
}

TEST(SceneWidgetsTest, EscapeSwitchesBackToTheTargetSceneAndSceneNamesMapToTheEnumeration) {
  test::SceneFlow flow({"InitScene", "First", "Menu", "Track2"});
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(SceneLoader::GetCurrentScene(), Scenes::None) << "First is no member";
  // The lower-case name still finds Track2, so the lookup ignores case.
  EXPECT_EQ(SceneLoader::ToScenes("track2"), Scenes::Track2);
  auto* back = engine::GameObject::Create("back")->AddComponent<SwitchBackToScene>();
  back->target_scene = Scenes::Menu;
  engine::ScriptedInput::PressKey(engine::KeyCode::Escape);
  // The key press is picked up during a step. Waiting for the load to begin keeps the idle wait
  // below from ending before the switch has started.
  ASSERT_TRUE(flow.t.StepUntil([] { return SceneLoaderBase::IsLoadingLevel(); }, 10));
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(flow.Active(), "Menu");
  EXPECT_EQ(SceneLoader::GetCurrentScene(), Scenes::Menu);

  // The first change leaves Menu; the last one enters Track2.
  Scenes from = Scenes::Track4, to = Scenes::None;
  // Track4 marks "nothing seen yet", as this test never loads it. The first call fixes from, and
  // each call overwrites to, so scenes passed on the way do not matter.
  SceneLoader::OnSceneLoadedDelegate seen([&](Scenes a, Scenes b) {
    if (from == Scenes::Track4) from = a;
    to = b;
  });
  SceneLoader::AddOnSceneLoaded(seen);
  SceneLoader::SwitchToScene(Scenes::Track2, 0.0f);
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(from, Scenes::Menu);
  EXPECT_EQ(to, Scenes::Track2);
  // The delegate holds references to local variables, so it has to be unregistered before they go
  // out of scope.
  SceneLoader::RemoveOnSceneLoaded(seen);
}

TEST(SceneWidgetsTest, AGoToSceneButtonSwitchesToItsTargetAndCanResetTheGameMode) {
  test::SceneFlow flow({"InitScene", "First", "Track2"});
  ASSERT_TRUE(flow.StepUntilIdle());
  auto* button = engine::GameObject::Create("go")->AddComponent<GoToSceneButton>();
  button->target = Scenes::Track2;
  button->resetGameMode = true;
  // Any value but 0 would do; it makes the reset visible.
  economy::AnalyticsManager::game_mode = 3;
  engine::PointerEventData click;
  button->OnPointerClick(click);
  // This is read before the next step: the mode is reset inside the click itself, while the scene
  // change needs further frames.
  EXPECT_EQ(economy::AnalyticsManager::game_mode, 0);
  ASSERT_TRUE(flow.StepUntilIdle());
  EXPECT_EQ(flow.Active(), "Track2");
}

}  // namespace
}  // namespace content::wyn
