// The game's buttons: blockers, taps, the scale appear and hide, temporary blocks,
// the activation delay and the pulse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/application/PauseManager.h"
#include "garage/ui/buttons/ButtonActivationDelay.h"
#include "garage/ui/buttons/PulseButton.h"
#include "garage/ui/buttons/UIButtonBase.h"
#include "tests/garage/ui/GarageUiTest.h"

namespace garage {
namespace {

// Drives the garage's buttons by hand-stepped time and direct clicks, then checks their state
// after each move. MakeButton wires a button so that its ButtonPressed override and its
// OnButtonPressed event write to one shared list, calls, which lets a test check both whether
// something ran and in what order. The animation tests add their callbacks to the same list. The
// delay and pulse tests build their components straight onto an element and read only the button's
// state or the transform's scale.
class CountingButton : public UIButtonBase {
 public:
  std::vector<std::string>* calls = nullptr;

 protected:
  void ButtonPressed() override {
    if (calls) calls->push_back("pressed");
  }
};

class UIButtonBaseTest : public test::GarageUiTest {
 protected:
  CountingButton* MakeButton(const std::string& name) {
    engine::GameObject* go = Element(name)->gameObject();
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    auto* b = go->AddComponent<CountingButton>();
    b->calls = &calls;
    b->OnButtonPressed += [this](UIButtonBase*) { calls.push_back("event"); };
    return b;
  }
  std::vector<std::string> calls;
};

TEST_F(UIButtonBaseTest, BlockersAreListedOnceAndABlockedButtonIgnoresTaps) {
  CountingButton* button = MakeButton("Play");
  engine::GameObject* dialog = engine::GameObject::Create("Dialog");
  // The list is keyed on the object, not on the reason: the second add creates no entry and leaves
  // the first reason "a" in place.
  button->AddBlocker(dialog, "a");
  button->AddBlocker(dialog, "b");
  ASSERT_EQ(button->Blockers().size(), 1u);
  EXPECT_EQ(button->Blockers()[0].reason, "a");
  EXPECT_TRUE(button->IsBlocked());

  button->Button()->Click();
  EXPECT_TRUE(calls.empty());

  button->RemoveBlocker(engine::GameObject::Create("Other"), "");
  EXPECT_TRUE(button->IsBlocked()) << "removing an object that is not listed does nothing";
  // One removal is enough after two adds, since the second add made no entry of its own.
  button->RemoveBlocker(dialog, "");
  EXPECT_FALSE(button->IsBlocked());
  button->Button()->Click();
  // A single pair also shows that the tap made while blocked was dropped, not kept for later; the
  // override runs before the event's subscribers.
  EXPECT_EQ(calls, (std::vector<std::string>{"pressed", "event"}));
}

TEST_F(UIButtonBaseTest, AnimatedAppearGrowsFromItsHiddenScaleThenCompletes) {
  CountingButton* button = MakeButton("Buy");
  // The button is its own blocker here, which is the entry the appear has to remove once its
  // action has run.
  button->AddBlocker(button->gameObject(), "appearing");
  button->AnimateHide(true, [this] { calls.push_back("hidden"); });
  EXPECT_EQ(button->transform()->LocalScale(), engine::Vector3::Zero());

  bool blockedInAction = false;
  button->AnimateAppear(
      false,
      [&] {
        calls.push_back("appeared");
        // Sampled inside the action, because by the time StepFor returns the blocker is already
        // gone.
        blockedInAction = button->IsBlocked();
      },
      true);
  EXPECT_EQ(button->transform()->LocalScale(), engine::Vector3::Zero()) << "no jump to full size";
  // Only growth is asserted at 0.125 s, so the test does not depend on the easing curve; the full
  // size must be reached by 0.625 s.
  StepFor(0.125);
  const float midway = button->transform()->LocalScale().x;
  EXPECT_GT(midway, 0.0f);
  StepFor(0.5);
  EXPECT_EQ(button->transform()->LocalScale(), engine::Vector3::One());
  EXPECT_EQ(calls, (std::vector<std::string>{"appeared"})) << "the immediate hide called nothing";
  EXPECT_TRUE(blockedInAction) << "the action runs before the button's own blocker goes";
  EXPECT_FALSE(button->IsBlocked());

  // A hide started during an appear replaces it; the immediate forms call nothing.
  calls.clear();
  button->AnimateAppear(
      false, [this] { calls.push_back("appeared"); }, false);
  button->AnimateHide(false, [this] { calls.push_back("hidden"); });
  // An appear was done within 0.625 s above, so one that survived the hide would have added its
  // entry by now.
  StepFor(0.75);
  EXPECT_EQ(calls, (std::vector<std::string>{"hidden"}));
  EXPECT_EQ(button->transform()->LocalScale(), engine::Vector3::Zero());
  calls.clear();
  // The immediate appear drops its action but must still clear the button's own blocker, so the
  // unblocking cannot depend on the action being called.
  button->AddBlocker(button->gameObject(), "x");
  button->AnimateAppear(
      true, [this] { calls.push_back("appeared"); }, true);
  EXPECT_EQ(button->transform()->LocalScale(), engine::Vector3::One());
  EXPECT_FALSE(button->IsBlocked());
  EXPECT_TRUE(calls.empty());
}

TEST_F(UIButtonBaseTest, TemporaryBlockDuringAPause) {
  CountingButton* inGame = MakeButton("InGame");
  CountingButton* onPausePanel = MakeButton("Resume");
  onPausePanel->ignoreTimeScale = true;
  framework::PauseManager::SetPause(true);
  inGame->DisableInteracteble(2.0f);
  onPausePanel->DisableInteracteble(2.0f);
  EXPECT_FALSE(inGame->Button()->Interactable());
  // Three seconds outlast both 2 s blocks, so the buttons can differ only through the clock that
  // each one counts on.
  StepFor(3.0);
  EXPECT_FALSE(inGame->Button()->Interactable()) << "game time stands still in the pause";
  EXPECT_TRUE(onPausePanel->Button()->Interactable()) << "a paused panel's button counts real time";

  framework::PauseManager::SetPause(false);
  StepFor(1.5);
  EXPECT_FALSE(inGame->Button()->Interactable());
  // 1.5 s + 0.6 s = 2.1 s of game time since the pause ended, just past the 2 s block; none of the
  // paused time was counted.
  StepFor(0.6);
  EXPECT_TRUE(inGame->Button()->Interactable()) << "back 2 s of game time after the pause ended";

  inGame->DisableInteracteble(2.0f);
  inGame->gameObject()->SetActive(false);
  EXPECT_TRUE(inGame->Button()->Interactable()) << "disabling ends the block at once";
  inGame->gameObject()->SetActive(true);
  // Runs past the end of the 2 s block that was cut short, to show that showing the object again
  // does not revive it.
  StepFor(2.5);
  EXPECT_TRUE(inGame->Button()->Interactable());
}

TEST_F(UIButtonBaseTest, ActivationDelayCountsFromTheLatestShowing) {
  engine::GameObject* go = Element("Claim")->gameObject();
  go->AddComponent<engine::Image>();
  auto* button = go->AddComponent<engine::Button>();
  // Kept inactive while the delay is added and wired, so that its first showing already finds
  // m_button set.
  go->SetActive(false);
  go->AddComponent<ButtonActivationDelay>()->m_button = button;
  go->SetActive(true);
  StepFor(1.0);
  EXPECT_FALSE(button->Interactable());
  go->SetActive(false);
  go->SetActive(true);
  // Two seconds after the first showing but only one after the second: a delay still counting from
  // the first would have ended by now.
  StepFor(1.0);
  EXPECT_FALSE(button->Interactable()) << "1 s after the second showing";
  StepFor(0.5 + test::kStep);
  EXPECT_TRUE(button->Interactable());
  go->SetActive(false);
  EXPECT_FALSE(button->Interactable());
}

TEST_F(UIButtonBaseTest, PulseCyclesAndDisablingRestoresTheScale) {
  engine::GameObject* go = Element("Pulse")->gameObject();
  // A scale other than one tells a return to the starting scale apart from a plain reset to one.
  go->transform()->SetLocalScale(engine::Vector3(2.0f, 2.0f, 1.0f));
  auto* pulse = go->AddComponent<PulseButton>();
  StepFor(2.9);
  EXPECT_EQ(go->transform()->LocalScale(), engine::Vector3(2.0f, 2.0f, 1.0f)) << "still in its start delay";
  StepFor(0.2);
  EXPECT_GT(go->transform()->LocalScale().x, 2.0f);
  pulse->SetEnabled(false);
  EXPECT_EQ(go->transform()->LocalScale(), engine::Vector3(2.0f, 2.0f, 1.0f));
  // Further frames show that no pulse is left running to move the scale again.
  engine.Step(5);
  EXPECT_EQ(go->transform()->LocalScale(), engine::Vector3(2.0f, 2.0f, 1.0f));
}

}  // namespace
}  // namespace garage
