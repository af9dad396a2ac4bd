/*
 * Checks components that react to clicks by calling OnPointerClick or Button::Click directly, so
 * no pointer input has to be simulated. Effects are read from what the fixture or the test
 * recorded: opened addresses, click counts, blocker events and the shared pause state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/application/PauseManager.h"
#include "framework/settings/WYNSettings.h"
#include "framework/ui/CanvasBlocker.h"
#include "framework/ui/OpenPolicyURL.h"
#include "framework/ui/OpenURL.h"
#include "framework/ui/PauseButton.h"
#include "framework/ui/PauseToggleButton.h"
#include "framework/ui/PointerClickHandler.h"

namespace framework {
namespace {

// The engine is a member declared first, so it runs before the constructor body installs the
// address handler and is destroyed last. The handler stores addresses in the fixture, which lets
// tests compare them and their order.
class ClickHandlersTest : public ::testing::Test {
 protected:
  ClickHandlersTest() {
    engine::Application::SetOpenURLHandler([this](const std::string& url) { opened.push_back(url); });
  }
  engine::test::TestEngine t;
  std::vector<std::string> opened;
  engine::PointerEventData data;
};

TEST_F(ClickHandlersTest, ClicksPassOnlyWhileTheControlIsInteractable) {
  auto* go = engine::GameObject::Create("button");
  auto* button = go->AddComponent<engine::Button>();
  auto* handler = go->AddComponent<PointerClickHandler>();
  int clicks = 0;
  handler->OnClick([&](engine::PointerEventData&) { ++clicks; });
  handler->OnPointerClick(data);
  button->SetInteractable(false);
  handler->OnPointerClick(data);
  // The first click counted and the one after SetInteractable(false) did not.
  EXPECT_EQ(clicks, 1);
  // Without a control every click passes.
  auto* bare = engine::GameObject::Create("bare")->AddComponent<PointerClickHandler>();
  bare->OnClick([&](engine::PointerEventData&) { ++clicks; });
  bare->OnPointerClick(data);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ClickHandlersTest, OpenURLTakesTheIOSOverrideOnlyOnIOS) {
  auto* link = engine::GameObject::Create("site")->AddComponent<OpenURL>();
  link->URL = "https://laneshift.example/news";
  link->overrideForIOS = "https://laneshift.example/ios";
  // The platform changes between two clicks on one link, so the address has to be chosen at click
  // time, not when the component is made.
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  link->OnPointerClick(data);
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  link->OnPointerClick(data);
  EXPECT_EQ(opened, std::vector<std::string>({"https://laneshift.example/news", "https://laneshift.example/ios"}));
}

TEST_F(ClickHandlersTest, PolicyLinkOpensThePlatformsPageAndHidesWhenThereIsNone) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  auto* terms = engine::GameObject::Create("terms")->AddComponent<OpenPolicyURL>();
  terms->openTermsOfUse = true;
  EXPECT_EQ(terms->GetURL(), WYNSettings::Settings().android_terms_url);
  terms->OnPointerClick(data);
  EXPECT_EQ(opened, std::vector<std::string>({WYNSettings::Settings().android_terms_url}));

  // Emptied before the policy component exists, so that it finds no address when it starts. The
  // terms link keeps its own and must stay visible through the same frame.
  WYNSettings::Settings().android_policy_url.clear();
  auto* policy = engine::GameObject::Create("policy")->AddComponent<OpenPolicyURL>();
  t.Step();
  EXPECT_FALSE(policy->gameObject()->ActiveSelf());
  EXPECT_TRUE(terms->gameObject()->ActiveSelf());
}

TEST_F(ClickHandlersTest, BlockersAnnounceThemselvesAndTheirTaps) {
  std::vector<std::string> heard;
  CanvasBlocker::OnCanvasLocked() += [&](bool locked) { heard.push_back(locked ? "locked" : "free"); };
  CanvasBlocker::OnClick() += [&] { heard.push_back("tap"); };
  auto* first = engine::GameObject::Create("first")->AddComponent<CanvasBlocker>();
  engine::GameObject::Create("second")->AddComponent<CanvasBlocker>();
  first->OnPointerClick(data);
  // Listeners hear "free" although the second blocker is still active: each blocker speaks for
  // itself, so a listener that needs the overall state has to count.
  first->gameObject()->SetActive(false);
  EXPECT_EQ(heard, std::vector<std::string>({"locked", "locked", "tap", "free"}));
}

TEST_F(ClickHandlersTest, PauseButtonsPauseResumeAndToggle) {
  auto* pauseGo = engine::RectTransform::Create("pause")->gameObject();
  // The Button goes on before the pause component, so it is already there to connect to; the test
  // then clicks only the Button.
  auto* pauseButton = pauseGo->AddComponent<engine::Button>();
  pauseGo->AddComponent<PauseButton>()->pause = true;
  auto* toggleGo = engine::RectTransform::Create("toggle")->gameObject();
  auto* toggleButton = toggleGo->AddComponent<engine::Button>();
  toggleGo->AddComponent<PauseToggleButton>();
  pauseButton->Click();
  EXPECT_TRUE(PauseManager::IsPaused());
  // The pause was made by the other button, so the first toggle click must resume. A toggle that
  // kept its own flag would pause again here.
  toggleButton->Click();
  EXPECT_FALSE(PauseManager::IsPaused());
  toggleButton->Click();
  EXPECT_TRUE(PauseManager::IsPaused());
}

}  // namespace
}  // namespace framework
