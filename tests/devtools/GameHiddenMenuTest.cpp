/*
 * Builds the hidden menu with the game's three modules in an otherwise empty scene and checks the
 * rows, labels and blocks they add. OpenGameMenu registers the modules, loads the scene, shows the
 * window and runs frames until it is built. One test then walks the window's transforms, and the
 * other opens a real window and counts pixels of the controls' colour.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/HiddenMenuModule.h"
#include "devtools/HiddenMenuModule.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Screen.h"
#include "engine/testing/TestDisplay.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/hiddenmenu/HiddenInformation.h"
#include "framework/hiddenmenu/HiddenMenuModule.h"
#include "framework/hiddenmenu/HiddenWindow.h"
#include "tests/support/WindowShots.h"

namespace devtools {
namespace {

// The scene's loader does nothing, so what the tests find on screen comes from the menu itself.
engine::test::TestEngine::Options Garage() {
  engine::test::TestEngine::Options options;
  options.scenes.emplace_back("Garage", [](engine::Scene) {});
  return options;
}

// The hidden menu with the game's own extensions, as the game registers them.
std::shared_ptr<framework::HiddenWindow> OpenGameMenu(engine::test::TestEngine& t) {
  // The modules are registered before the window is shown, so their rows and blocks are known by
  // the time it is built.
  framework::HiddenMenuExtensions::RegisterModule("framework", &framework::HiddenMenuModule);
  framework::HiddenMenuExtensions::RegisterModule("content", &content::HiddenMenuModule);
  framework::HiddenMenuExtensions::RegisterModule("devtools", &devtools::HiddenMenuModule);
  engine::SceneManager::LoadScene("Garage");
  t.Step();
  auto window = framework::HiddenInformation::ShowWindow("Garage");
  // The window is not complete in the call that shows it and gets five frames to build. Checking
  // it here makes a slow build show up as such and not as a missing row later.
  t.Step(5);
  EXPECT_TRUE(window->IsBuilt());
  return window;
}

// Gives one label per child, in child order: the first text found in or below it. A child without
// an active text adds nothing, so the size counts labelled controls, not children.
std::vector<std::string> Labels(engine::Transform* row) {
  std::vector<std::string> labels;
  for (int i = 0; i < row->ChildCount(); ++i) {
    if (auto* text = row->GetChild(i)->gameObject()->GetComponentInChildren<engine::Text>()) {
      labels.push_back(text->text());
    }
  }
  return labels;
}

TEST(GameHiddenMenuTest, TheGamesRowsAndBlocksFollowTheFixedRow) {
  engine::test::TestEngine t(Garage());
  auto window = OpenGameMenu(t);
  engine::Transform* lines = window->mainContentTran->Find("Vertical");
  ASSERT_NE(lines, nullptr);
  // Row 0 is the fixed one, and row 1 holds what the modules registered.
  ASSERT_EQ(lines->ChildCount(), 2);
  EXPECT_EQ(Labels(lines->GetChild(0)), (std::vector<std::string>{"Rate app", "Test Helper", "Clear data", "Close"}));
  const std::vector<std::string> utilities = Labels(lines->GetChild(1));
  ASSERT_EQ(utilities.size(), 4u);
  EXPECT_EQ(utilities[0], "Debug WYN") << "priority 100 first";
  // Only the first place is fixed by priority here; the other three labels may stand in any order.
  for (const char* label : {"Unlock progress", "Update bundles", "Enable Music"}) {
    EXPECT_NE(std::find(utilities.begin(), utilities.end(), label), utilities.end()) << label;
  }
  EXPECT_FLOAT_EQ(window->ControlLinesHeight(), 140.0f);

  std::vector<std::string> captions;
  for (int i = 0; i < window->mainContentTran->ChildCount(); ++i) {
    engine::Transform* child = window->mainContentTran->GetChild(i);
    // Looks for a text on the child itself, not below it, so block captions are collected while
    // the labels inside buttons are left out.
    if (auto* text = child->gameObject()->GetComponent<engine::Text>()) captions.push_back(text->text());
  }
  EXPECT_NE(std::find(captions.begin(), captions.end(), "- - - Remote content debug mode - - -"), captions.end());
  EXPECT_NE(std::find(captions.begin(), captions.end(), "- - - Developer tools - - -"), captions.end());
}

TEST(WindowedGameHiddenMenuTest, TheMenuShowsTheGamesControlsAndBlocks) {
  engine::test::TestEngine t(Garage());
  if (!engine::test::TestDisplay::Open(640, 360)) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  OpenGameMenu(t);
  auto image = shots::CaptureWindow(t, "hidden-menu-game.png");
  ASSERT_NE(image, nullptr);
  // Two rows of grey controls below the information text, then the blocks' rows.
  const auto grey = [](engine::Color32 p) { return std::abs(p.r - 190) < 14 && std::abs(p.g - 200) < 14; };
  // The band is about 620 by 20 pixels, some 12400 in all. The limit is far lower because the
  // labels and the gaps between the controls are not grey.
  EXPECT_GT(shots::CountPixels(*image, 10, 280, 630, 300, grey), 2000) << "the fixed row";
  EXPECT_GT(shots::CountPixels(*image, 10, 245, 630, 262, grey), 1500) << "the game's row";
}

}  // namespace
}  // namespace devtools
