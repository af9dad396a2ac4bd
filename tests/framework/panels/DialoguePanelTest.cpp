/*
 * Drives dialogue panels through opening, closing, being covered and failing listeners, then the
 * pause panel, the quit menu and two small controls. MakePanel builds a panel from bare objects,
 * and the tests then alternate calls or scripted key presses with engine steps, since animations
 * and input need frames to pass. Several parts meet in shared static state: PauseManager decides
 * whether the pause panel shows, and OrderedViewsManager tells a panel when another view covers
 * it. Each test, or each round of a loop, creates its own TestEngine before touching them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/testing/TestEngine.h"
#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/application/PauseManager.h"
#include "framework/panels/DialoguePanel.h"
#include "framework/panels/PausePanel.h"
#include "framework/panels/QuitMenu.h"
#include "framework/panels/WarningPanel.h"
#include "framework/ui/PointerClickHandler.h"
#include "framework/ui/ServiceTemplates.h"
#include "framework/ui/ToggleButton.h"
#include "framework/ui/UpdateAppButton.h"
#include "framework/views/OrderedViewsManager.h"

namespace framework {
namespace {

// A dialogue panel with its body and blocker, woken and past its first frame.
template <typename Panel = DialoguePanel>
Panel* MakePanel(engine::test::TestEngine& t, bool externalLinks = false, bool closeOnOverlap = true) {
  // The object stays inactive while the panel is added and its fields are filled, so that the
  // panel finds its body and blocker in place when activation wakes it.
  engine::RectTransform* root = engine::RectTransform::Create("Dialogue");
  root->gameObject()->SetActive(false);
  auto* panel = root->gameObject()->AddComponent<Panel>();
  panel->pannel = engine::RectTransform::Create("Body", root);
  panel->blocker = engine::RectTransform::Create("Blocker", root)->gameObject();
  panel->contains_external_links = externalLinks;
  panel->disable_on_overlap_view = closeOnOverlap;
  root->gameObject()->SetActive(true);
  t.Step();
  return panel;
}

// This can differ from isVisible(): during a closing animation the body is still active although
// the panel already counts as closed.
bool BodyShown(const DialoguePanel* panel) { return panel->pannel->gameObject()->ActiveSelf(); }

// Calls the click handler directly, without an event system or hit test. MakePanel never adds that
// handler, so the tap also relies on the panel having put one on its blocker.
void TapBlocker(DialoguePanel* panel) {
  engine::PointerEventData data;
  panel->blocker->GetComponent<PointerClickHandler>()->OnPointerClick(data);
}

// A view with no behaviour of its own, used only to lie on top of the panel under test.
struct Cover : IOrderedView {
  void OnVisibilityChanged(bool) override {}
};

TEST(DialoguePanelTest, OpensAndClosesInRealTimeWhileTheGameIsPaused) {
  engine::test::TestEngine t;
  DialoguePanel* panel = MakePanel(t);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(BodyShown(panel));
  EXPECT_FALSE(panel->blocker->ActiveSelf());
  EXPECT_EQ(panel->pannel->LocalScale(), engine::Vector3::Zero());

  // The pause comes before the opening, so the scale can only grow below if the animation runs on
  // real time.
  PauseManager::SetPause(true);
  std::vector<bool> heard;
  panel->OnVisibleChanged += [&](bool v) { heard.push_back(v); };
  panel->TogglePannel();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(BodyShown(panel));
  t.StepSeconds(0.1);
  const float half = panel->pannel->LocalScale().x;
  // The bounds are wide because only being partway through matters here, not the exact curve.
  // After 0.3 s in total the scale must be exactly one.
  EXPECT_GT(half, 0.2f);
  EXPECT_LT(half, 0.8f);
  t.StepSeconds(0.2);
  EXPECT_EQ(panel->pannel->LocalScale(), engine::Vector3::One());

  panel->TogglePannel();
  EXPECT_TRUE(BodyShown(panel));  // until the animation ends
  t.StepSeconds(0.3);
  EXPECT_FALSE(BodyShown(panel));
  EXPECT_FALSE(panel->blocker->ActiveSelf());
  // One notice for each change: the frames of the animation add none.
  EXPECT_EQ(heard, std::vector<bool>({true, false}));
}

TEST(DialoguePanelTest, BlockerTapClosesOnceTheAnimationHasHadItsTime) {
  engine::test::TestEngine t;
  DialoguePanel* panel = MakePanel(t);
  panel->ShowPannel(true, true);
  TapBlocker(panel);  // too early: ignored
  EXPECT_TRUE(panel->isVisible());
  t.StepSeconds(0.3);
  TapBlocker(panel);
  EXPECT_FALSE(panel->isVisible());
}

TEST(DialoguePanelTest, CoveredPanelClosesOrComesBackAsItIsSet) {
  for (bool closeOnOverlap : {true, false}) {
    SCOPED_TRACE(closeOnOverlap);
    engine::test::TestEngine t;
    // The panel is made with contains_external_links set, and opening it registers one view with
    // OrderedViewsManager, which is how it learns about the cover.
    DialoguePanel* panel = MakePanel(t, true, closeOnOverlap);
    panel->ShowPannel(true, false);
    EXPECT_EQ(OrderedViewsManager::Count(), 1);
    Cover cover;
    OrderedViewsManager::AddView(&cover);
    t.StepSeconds(0.3);
    // The body disappears under the cover in both modes. They differ only after the cover is
    // removed: with closeOnOverlap the panel stays closed, without it the panel returns by itself.
    EXPECT_FALSE(BodyShown(panel));
    OrderedViewsManager::RemoveView(&cover);
    t.StepSeconds(0.3);
    EXPECT_EQ(BodyShown(panel), !closeOnOverlap);
    EXPECT_EQ(panel->isVisible(), !closeOnOverlap);
  }
}

TEST(DialoguePanelTest, ThrowingListenerIsLoggedAndThePanelStateStaysRight) {
  engine::test::TestEngine t;
  DialoguePanel* panel = MakePanel(t);
  // The throwing listener is added first, so the counter behind it shows that the remaining
  // listeners still run.
  panel->OnVisibleChanged += [](bool) { throw std::runtime_error("listener broke"); };
  int calls = 0;
  panel->OnVisibleChanged += [&](bool) { ++calls; };
  panel->ShowPannel(true, false);
  EXPECT_TRUE(t.HasLog("runtime_error - listener broke", engine::LogType::Exception));
  EXPECT_TRUE(BodyShown(panel));
  EXPECT_TRUE(panel->isVisible());
  // With false as the second argument the body is hidden within the call, without any engine step.
  panel->ShowPannel(false, false);
  EXPECT_FALSE(BodyShown(panel));
  EXPECT_EQ(calls, 2);
  // The counter heard both changes, so the one listener left is the counter, and the one that
  // threw has been dropped from the event.
  EXPECT_EQ(panel->OnVisibleChanged.Count(), 1);
}

TEST(PausePanelTest, FollowsThePauseEscapeAndItsBlocker) {
  engine::test::TestEngine t;
  PausePanel* panel = MakePanel<PausePanel>(t);
  EXPECT_FALSE(panel->isVisible());
  PauseManager::SetPause(true);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(engine::Screen::SleepTimeout(), engine::SleepTimeout::NeverSleep);
  // The blocker ignores taps until the opening animation has had its time, so an immediate tap
  // would not resume the game.
  t.StepSeconds(0.3);
  TapBlocker(panel);
  EXPECT_FALSE(PauseManager::IsPaused());
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(engine::Screen::SleepTimeout(), panel->defaultSleepTimeout);

  engine::ScriptedInput::PressKey(engine::KeyCode::Escape);
  t.Step(2);
  EXPECT_TRUE(PauseManager::IsPaused());
  EXPECT_TRUE(panel->isVisible());
  // Disabling the panel resumes the game.
  panel->gameObject()->SetActive(false);
  EXPECT_FALSE(PauseManager::IsPaused());
}

TEST(PausePanelTest, StaysHiddenUnderAFullScreenAdAndLeavesNeverSleepAlone) {
  engine::test::TestEngine t;
  // Never-sleep is set before the panel exists. The last check then shows that showing and hiding
  // the panel does not replace it with another timeout.
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  bool adVisible = true;
  // The query captures adVisible by reference, so changing the variable changes the answer at the
  // next pause.
  PauseManager::SetFullscreenAdQuery([&] { return adVisible; });
  PausePanel* panel = MakePanel<PausePanel>(t);
  PauseManager::SetPause(true);
  EXPECT_FALSE(panel->isVisible());
  PauseManager::SetPause(false);
  adVisible = false;
  PauseManager::SetPause(true);
  EXPECT_TRUE(panel->isVisible());
  PauseManager::SetPause(false);
  EXPECT_EQ(engine::Screen::SleepTimeout(), engine::SleepTimeout::NeverSleep);
}

TEST(PausePanelTest, ApplicationPausePausesTheGameOnlyWhenAsked) {
  engine::test::TestEngine t;
  PausePanel* panel = MakePanel<PausePanel>(t);
  // The callback is called directly, in place of a real application pause. By default the panel
  // ignores it, and IgnoreApplicationPause(false) makes it pause the game.
  panel->OnApplicationPause(true);
  EXPECT_FALSE(PauseManager::IsPaused());
  panel->IgnoreApplicationPause(false);
  panel->OnApplicationPause(true);
  EXPECT_TRUE(PauseManager::IsPaused());
}

TEST(QuitMenuTest, EscapeOpensClosesAndOpensTheQuitPanel) {
  engine::test::TestEngine t;
  ServiceTemplates::Register();
  auto* menu = engine::GameObject::Create("Quit")->AddComponent<QuitMenu>();
  auto press = [&] {
    engine::ScriptedInput::PressKey(engine::KeyCode::Escape);
    t.Step(2);
  };
  press();
  WarningPanel* first = menu->panel.Get();
  ASSERT_NE(first, nullptr);
  // The id is kept because the first panel will be destroyed, and a later panel could be given the
  // same address.
  const int firstId = first->GetInstanceID();
  EXPECT_EQ(first->warning_text->text(), "Do you want to quit ?");
  EXPECT_TRUE(first->accept_button->gameObject()->ActiveSelf());
  t.StepSeconds(0.5);
  press();
  // Closing marks the panel disposed at once, but the object lives on for a while, so the menu can
  // still hold it at the next press.
  EXPECT_TRUE(first->disposed());
  press();  // within 0.5 s of closing: the closing panel still counts
  EXPECT_EQ(menu->panel.Get(), first);
  // This passes the 0.5 s window, so the next Escape creates a new panel instead of being
  // swallowed by the closing one.
  t.StepSeconds(0.6);
  press();
  ASSERT_TRUE(menu->panel);
  EXPECT_NE(menu->panel->GetInstanceID(), firstId);
  EXPECT_FALSE(menu->panel->disposed());

  menu->panel->accept_button->Click();
  EXPECT_TRUE(engine::Application::IsQuitting());
  // HideDialogue empties the menu's reference immediately, with no step in between.
  menu->HideDialogue();
  EXPECT_FALSE(menu->panel);
}

struct Switch : ToggleButton {
  std::vector<bool> heard;
  void OnValueChanged(bool value) override { heard.push_back(value); }
};

TEST(SmallControlsTest, ToggleButtonHearsItsToggleAndUpdateButtonHides) {
  engine::test::TestEngine t;
  auto* go = engine::RectTransform::Create("Switch")->gameObject();
  go->AddComponent<engine::Toggle>();
  auto* button = go->AddComponent<Switch>();
  button->SetToggle(true);
  button->SetToggle(false);
  EXPECT_EQ(button->heard, std::vector<bool>({true, false}));
  auto* update = engine::GameObject::Create("Update");
  update->AddComponent<UpdateAppButton>();
  // The button hides its own object as soon as it is added, before any frame runs.
  EXPECT_FALSE(update->ActiveSelf());
}

}  // namespace
}  // namespace framework
