/*
 * Drives the hidden menu through its whole course on a headless engine: taps on a target open the
 * access window, the right code opens the menu window, and closing it returns to the scene that
 * was left. The fixture loads that scene first, and tests step frames because building, unloading
 * and removal take effect over frames rather than at the call. Extensions reach the menu through
 * the registry, so a test registers them before it opens a window. The checks then read rows,
 * heights, texts and logs, with heights in canvas units added from the top down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/hiddenmenu/HiddenInformation.h"
#include "framework/hiddenmenu/HiddenMenuExtension.h"
#include "framework/hiddenmenu/HiddenMenuModule.h"
#include "framework/hiddenmenu/HiddenWindow.h"
#include "framework/hiddenmenu/TestHelper.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/settings/WYNSettings.h"

namespace framework {
namespace {

using engine::GameObject;
using engine::RectTransform;

// Extensions of a test module; each counts its calls.
struct FakeTools {
  // The extensions are static functions, so their counters are static too and outlast a test. The
  // fixture sets them back to zero.
  static inline int utilities = 0;
  static inline int closed = 0;
  static void AddControl(RectTransform* row) {
    ++utilities;
    engine::RectTransform::Create("FakeControl", row);
  }
  static void Throw(RectTransform*) { throw std::runtime_error("the control broke"); }
  // Ends with a line break, which the finished information text must not keep at its end.
  static void AddInfo(std::string& text) { text += "Build: nightly\n"; }
  // A block receives the height used so far and returns the height below itself: called with 305
  // it returns 345. The next block starts from that value.
  static float AddBlock(RectTransform* content, float y) {
    engine::RectTransform::Create("FakeBlock", content);
    return y + 40.0f;
  }
  // Throws without returning a height, so the window has to go on with the one it passed in.
  static float ThrowBlock(RectTransform*, float) { throw std::logic_error("the block broke"); }
  static void AddLine(RectTransform* lines) { engine::RectTransform::Create("FakeLine", lines); }
  static void OnClosed() { ++closed; }
};

// Marks share priority 0 unless a test needs an order. The class is written with its namespace
// because the expected log lines name the target in that form, as in "framework::FakeTools.Throw".
Extension Utility(int priority = 0) {
  return HIDDEN_MENU_EXTENSION(HiddenMenuExtension::Utility, priority, framework::FakeTools, AddControl);
}

// A scene the menu is opened from and returns to.
engine::test::TestEngine::Options Scenes() {
  // The loader creates "GarageFloor" on each load, so finding that object after a return shows
  // that the scene was really loaded again.
  engine::test::TestEngine::Options options;
  options.scenes.emplace_back("Garage", [](engine::Scene) { GameObject::Create("GarageFloor"); });
  return options;
}

class HiddenMenuTest : public ::testing::Test {
 protected:
  // The engine has to exist before a scene can load, so it is built in the initializer list and
  // the rest follows in the body. The step lets the load finish before a test begins.
  HiddenMenuTest() : t(Scenes()) {
    engine::SceneManager::LoadScene("Garage");
    t.Step();
    FakeTools::utilities = 0;
    FakeTools::closed = 0;
  }

  // Adds to what is registered, even under the same module name: the registry test calls this
  // twice and gets the marks of both calls. A test that wants a fresh list has to clear the
  // modules first. The lambda holds its own copy of the list, so it stays valid after the caller's
  // vector is gone.
  void Register(std::vector<Extension> extensions) {
    HiddenMenuExtensions::RegisterModule("tests", [extensions] { return extensions; });
  }

  // Opens a window and runs its five building frames.
  std::shared_ptr<HiddenWindow> Build(const std::string& scene = "Garage") {
    // A non-fatal check is used below because a fatal one can't stand in a function that returns a
    // value. The window is therefore returned even if it isn't finished.
    auto window = HiddenInformation::ShowWindow(scene);
    t.Step(5);
    EXPECT_TRUE(window->IsBuilt());
    return window;
  }

  // The container whose children are the control rows. The result is null if there is no such
  // child, and callers use it unchecked, so call this only on a built window.
  static RectTransform* Lines(HiddenWindow& window) {
    return dynamic_cast<RectTransform*>(window.mainContentTran->Find("Vertical"));
  }
  // Counts the controls of each row in child order, the fixed row first: {4, 7, 1} means the four
  // fixed controls, then seven extension controls, then one.
  static std::vector<int> RowSizes(HiddenWindow& window) {
    std::vector<int> sizes;
    for (int i = 0; i < Lines(window)->ChildCount(); ++i) sizes.push_back(Lines(window)->GetChild(i)->ChildCount());
    return sizes;
  }

  engine::test::TestEngine t;
};

// ---- the tap gate and the access window ----

TEST_F(HiddenMenuTest, SixTapsWithinEightSecondsOpenTheGateAndFiveDoNot) {
  auto* target = GameObject::Create("Logo")->AddComponent<HiddenInformation>();
  for (int i = 0; i < 5; ++i) {
    target->Tap();
    t.Step(30);  // half a second between taps
  }
  // Five taps have taken 2.5 s, well inside the limit, so the gate stays shut because of the count
  // and not the time.
  EXPECT_EQ(target->clicksInRow, 5);
  EXPECT_EQ(GameObject::Find(AccessGateWindow::kRootName), nullptr);

  // 8 s after the first tap the series is over: one more tap starts a new one.
  t.StepSeconds(6.0);
  // By now 2.5 + 6 = 8.5 s have passed since the first tap. The count is already zero before
  // another tap arrives, so it is time passing that ends a series.
  EXPECT_EQ(target->clicksInRow, 0);
  // If the old count of five had survived, this tap would be the sixth and would open the gate.
  target->Tap();
  EXPECT_EQ(target->clicksInRow, 1);
  for (int i = 0; i < 4; ++i) target->Tap();
  EXPECT_EQ(GameObject::Find(AccessGateWindow::kRootName), nullptr);

  target->Tap();  // the sixth of the series
  EXPECT_NE(GameObject::Find(AccessGateWindow::kRootName), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "HiddenMenu");
  // The menu's scene is active as soon as the gate opens, but the scene that was left is only
  // checked for unloading after a frame.
  t.Step();
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Garage").IsLoaded());
  auto* camera = GameObject::Find("Camera")->GetComponent<engine::Camera>();
  EXPECT_EQ(camera->ClearFlags(), engine::CameraClearFlags::SolidColor);
  // Colour channels are fractions of one, so 140 of 255 is about 0.549. The tolerance allows for
  // float rounding.
  EXPECT_NEAR(camera->BackgroundColor().r, 140.0f / 255.0f, 1e-5f);
  EXPECT_NEAR(camera->BackgroundColor().g, 57.0f / 255.0f, 1e-5f);
}

TEST_F(HiddenMenuTest, TapsOfAnInactiveTargetDoNotCount) {
  auto* target = GameObject::Create("Logo")->AddComponent<HiddenInformation>();
  // Six taps would open the gate of an active target. The count staying at zero shows that they
  // are ignored, not stored up.
  target->active = false;
  for (int i = 0; i < 6; ++i) target->Tap();
  EXPECT_EQ(target->clicksInRow, 0);
  EXPECT_EQ(GameObject::Find(AccessGateWindow::kRootName), nullptr);
}

// Plain pointers to components that belong to the access window. They are null if the window
// wasn't found and must not be used once it has closed.
struct Gate {
  engine::InputField* field = nullptr;
  engine::Button* enter = nullptr;
  engine::Button* cancel = nullptr;
};

// Tells the buttons apart by the text beneath them. Whatever isn't labelled "Enter" is taken for
// the cancel button, so this relies on the window having just these two.
Gate FindGate() {
  Gate gate;
  GameObject* root = GameObject::Find(AccessGateWindow::kRootName);
  if (!root) return gate;
  gate.field = root->GetComponentInChildren<engine::InputField>();
  for (auto* button : root->GetComponentsInChildren<engine::Button>()) {
    const std::string label = button->gameObject()->GetComponentInChildren<engine::Text>()->text();
    (label == "Enter" ? gate.enter : gate.cancel) = button;
  }
  return gate;
}

TEST_F(HiddenMenuTest, TheRightCodeOpensTheMenuAndAWrongOneDoesNothingAndNeitherIsLogged) {
  HiddenInformation::ShowAccessWindow();
  Gate gate = FindGate();
  // Fatal, because the lines below use all three pointers.
  ASSERT_TRUE(gate.field && gate.enter && gate.cancel);
  EXPECT_EQ(gate.field->GetContentType(), engine::ContentType::Pin);
  auto* root = dynamic_cast<RectTransform*>(GameObject::Find(AccessGateWindow::kRootName)->transform());
  EXPECT_EQ(root->AnchorMin(), engine::Vector2(0.2f, 0.25f));
  EXPECT_EQ(root->AnchorMax(), engine::Vector2(0.8f, 0.65f));

  // Among the wrong entries are one with a digit too many and one with a digit too few, so
  // comparing only the beginning of the code would be caught.
  for (const char* wrong : {"", "1234", "73510", "735"}) {
    gate.field->SetText(wrong);
    gate.enter->onClick.Invoke();
    t.Step();
    EXPECT_NE(GameObject::Find(AccessGateWindow::kRootName), nullptr) << wrong;
    // A rejected entry stays in the field; the window neither clears it nor closes.
    EXPECT_EQ(gate.field->text(), wrong);
  }
  // Neither showing the access window nor failing at it counts as opening the menu.
  EXPECT_FALSE(HiddenInformation::isOpened());

  gate.field->SetText("7351");
  gate.enter->onClick.Invoke();
  // Covers the five frames in which the menu window is built, and one more.
  t.Step(6);
  EXPECT_EQ(GameObject::Find(AccessGateWindow::kRootName), nullptr);
  EXPECT_TRUE(HiddenInformation::isOpened());
  EXPECT_NE(GameObject::Find(HiddenWindow::kRootName), nullptr);
  // Runs last so that it covers the log of the rejected and the accepted entries alike.
  for (const auto& line : t.Logs()) EXPECT_EQ(line.text.find("7351"), std::string::npos) << line.text;
}

TEST_F(HiddenMenuTest, TheCodeComesFromTheProjectSettings) {
  // Replaced before the window opens. The code that other tests enter successfully is now a wrong
  // one, which shows that the comparison uses the setting.
  WYNSettings::Settings().hidden_menu_access_code = "2468";
  HiddenInformation::ShowAccessWindow();
  Gate gate = FindGate();
  gate.field->SetText("7351");
  gate.enter->onClick.Invoke();
  EXPECT_NE(GameObject::Find(AccessGateWindow::kRootName), nullptr);
  gate.field->SetText("2468");
  gate.enter->onClick.Invoke();
  t.Step();
  EXPECT_EQ(GameObject::Find(AccessGateWindow::kRootName), nullptr);
}

TEST_F(HiddenMenuTest, CancelLoadsTheSceneThatWasLeft) {
  HiddenInformation::ShowAccessWindow();
  // Lets the scene that was left unload first, so that cancelling has to load it anew.
  t.Step();
  FindGate().cancel->onClick.Invoke();
  t.Step(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Garage");
  EXPECT_NE(GameObject::Find("GarageFloor"), nullptr);
  EXPECT_FALSE(HiddenInformation::isOpened());
}

// ---- the menu window ----

TEST_F(HiddenMenuTest, TheWindowBuildsOverFiveFramesAndTheInformationTextGrowsByItsExtensions) {
  Register({HIDDEN_MENU_EXTENSION(HiddenMenuExtension::BuildInfo, 0, framework::FakeTools, AddInfo)});
  auto window = HiddenInformation::ShowWindow("Garage");
  EXPECT_TRUE(HiddenInformation::isOpened());
  // One frame short of the five, to look at the loading bar just before it goes.
  t.Step(4);
  EXPECT_FALSE(window->IsBuilt());
  ASSERT_TRUE(window->loadProgressRect);
  EXPECT_FLOAT_EQ(window->loadProgressRect->AnchorMax().x, 0.7f);
  t.Step();
  EXPECT_TRUE(window->IsBuilt());
  EXPECT_FALSE(window->loadProgressRect);  // the loading overlay is gone

  auto* root = GameObject::Find(HiddenWindow::kRootName);
  EXPECT_EQ(root->GetComponent<engine::Image>()->color(), HiddenWindow::kBackground);
  engine::Text* info = window->mainContentTran->Find("Text")->gameObject()->GetComponent<engine::Text>();
  const std::string& text = info->text();
  // Position 0 means that the text begins with the identifier, not just that it contains it.
  EXPECT_EQ(text.find(engine::Application::Identifier() + ": <b>"), 0u);
  EXPECT_NE(text.find("<b>7.10.0</b>"), std::string::npos);
  EXPECT_NE(text.find("Core: "), std::string::npos);
  EXPECT_NE(text.find(" RAM: "), std::string::npos);
  // The break before the text shows that the extension's information starts on a line of its own.
  EXPECT_NE(text.find("\nBuild: nightly"), std::string::npos);
  EXPECT_NE(text.back(), '\n');
  // Four lines of 30 units below the 5-unit top margin.
  EXPECT_EQ(info->rectTransform()->SizeDelta().y, 120.0f);
  EXPECT_EQ(info->rectTransform()->AnchoredPosition().y, -5.0f);
  EXPECT_EQ(info->color(), engine::Color::White());
  // The content height is the top margin, the text and one row of controls: 5 + 120 + 70 = 195. No
  // block is registered, so nothing is added below.
  EXPECT_EQ(window->mainContentTran->SizeDelta(), engine::Vector2(-25.0f, 5.0f + 120.0f + 70.0f));
}

TEST_F(HiddenMenuTest, WithoutExtensionsTheControlLinesAreOneFixedRowAndBlocksAddNothing) {
  auto window = Build();
  EXPECT_EQ(window->ControlLinesHeight(), 70.0f);
  // Fatal, because the first row is read next.
  ASSERT_EQ(RowSizes(*window), std::vector<int>{4});
  std::vector<std::string> labels;
  for (auto* text : Lines(*window)->GetChild(0)->gameObject()->GetComponentsInChildren<engine::Text>()) {
    labels.push_back(text->text());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Rate app", "Test Helper", "Clear data", "Close"}));
  // Without the extension's line the text has three lines of 30 units, so the total is 5 + 90 + 70
  // = 165.
  EXPECT_EQ(window->ContentHeight(), 5.0f + 90.0f + 70.0f);
}

TEST_F(HiddenMenuTest, UtilityExtensionsBreakIntoRowsOfSevenInLandscapeAndFourInPortrait) {
  // The expected rows begin with the fixed row of four, and each row is 70 units high. Eight
  // controls in landscape give 7 + 1, so there are three rows and 210 units. Seven in landscape or
  // eight in portrait fill their rows exactly and must not leave an empty row behind.
  struct Case {
    int width, height, extensions;
    std::vector<int> rows;
    float linesHeight;
  };
  for (const Case& c : {Case{1920, 1080, 8, {4, 7, 1}, 210.0f}, Case{1080, 1920, 8, {4, 4, 4}, 210.0f},
                        Case{1920, 1080, 7, {4, 7}, 140.0f}, Case{1080, 1920, 9, {4, 4, 4, 1}, 280.0f}}) {
    // Registering adds to the list, so without this the second case would see 16 controls instead
    // of 8.
    HiddenMenuExtensions::ClearModules();
    // Set before the window is built, because the shape of the screen decides how many controls go
    // in a row.
    engine::Screen::SetSize(c.width, c.height);
    Register(std::vector<Extension>(static_cast<std::size_t>(c.extensions), Utility()));
    auto window = Build();
    // Adds the case to the message of each check that fails below it in this pass of the loop.
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " with " << c.extensions);
    EXPECT_EQ(window->ControlLinesHeight(), c.linesHeight);
    EXPECT_EQ(RowSizes(*window), c.rows);
    EXPECT_EQ(Lines(*window)->SizeDelta().y, c.linesHeight);
    // With the pivot at the top left, a greater height extends the lines downwards and leaves
    // their top edge in place.
    EXPECT_EQ(Lines(*window)->Pivot(), engine::Vector2(0.0f, 1.0f));
    // The window has to be gone before the next case builds its own, and the step completes the
    // removal.
    engine::Object::Destroy(window->baseObject.Get());
    t.Step();
  }
}

TEST_F(HiddenMenuTest, AFailingExtensionIsLoggedAndTheRestStillAttach) {
  // Higher priorities run first, so the throwing control (3) comes between the two working ones (5
  // and 1), and the throwing block (2) comes before the working one (1). Both failures thus have
  // something left to run after them.
  Register({Utility(5), HIDDEN_MENU_EXTENSION(HiddenMenuExtension::Utility, 3, framework::FakeTools, Throw),
            Utility(1), HIDDEN_MENU_EXTENSION(HiddenMenuExtension::GUIBlock, 2, framework::FakeTools, ThrowBlock),
            HIDDEN_MENU_EXTENSION(HiddenMenuExtension::GUIBlock, 1, framework::FakeTools, AddBlock),
            HIDDEN_MENU_EXTENSION(HiddenMenuExtension::GUILine, 0, framework::FakeTools, AddLine)});
  auto window = Build();
  EXPECT_EQ(FakeTools::utilities, 2);
  EXPECT_TRUE(t.HasLog("Hidden menu attach Utility extension failed. Target: framework::FakeTools.Throw",
                       engine::LogType::Exception));
  // The exception's own message is logged as well as the name of the extension that threw it.
  EXPECT_TRUE(t.HasLog("the control broke", engine::LogType::Exception));
  EXPECT_TRUE(t.HasLog("Hidden menu attach GUIBlock extension failed. Target: framework::FakeTools.ThrowBlock",
                       engine::LogType::Exception));
  // Both working controls share the second row; the line adds 70.
  EXPECT_EQ(window->ControlLinesHeight(), 70.0f + 70.0f + 70.0f);
  // The failed block leaves the height for the next one, which adds its 40.
  const float below = 5.0f + 90.0f + window->ControlLinesHeight();
  EXPECT_EQ(window->ContentHeight(), below + 40.0f);
  EXPECT_NE(window->mainContentTran->Find("FakeBlock"), nullptr);
}

TEST_F(HiddenMenuTest, OnCreateGuiSubscribersAddALineEachUnlessTheyThrow) {
  int calls = 0;
  HiddenInformation::onCreateGUI() += [&](RectTransform*) { ++calls; };
  HiddenInformation::onCreateGUI() += [&](RectTransform*) { throw std::runtime_error("no line today"); };
  auto window = Build();
  EXPECT_EQ(calls, 1);
  // The fixed row and the first subscriber's line make 70 + 70. The line of the subscriber that
  // threw takes no height, or the sum would be 210.
  EXPECT_EQ(window->ControlLinesHeight(), 140.0f);
  EXPECT_TRUE(t.HasLog("no line today", engine::LogType::Exception));
}

TEST_F(HiddenMenuTest, ASafeAreaBelowANotchMovesTheContentDownByTheTopInset) {
  // The safe area's y is measured from the bottom: 80 px of notch at the top.
  engine::Screen::SetSafeArea(engine::Rect(40.0f, 0.0f, 1840.0f, 1000.0f));
  // The safe area ends at 0 + 1000 px from the bottom, which leaves 1080 - 1000 = 80 px above it,
  // or about 51.9 canvas units.
  auto window = Build();
  // The simple canvas is 700 units high on a 1080 px screen.
  EXPECT_NEAR(window->safeAreaTopOffset, 700.0f * 80.0f / 1080.0f, 1e-3f);
  auto* view = dynamic_cast<RectTransform*>(window->mainScrollRect->transform());
  EXPECT_NEAR(view->AnchorMin().x, 40.0f / 1920.0f, 1e-6f);
  // The right edge is the left inset plus the width: 40 + 1840 = 1880 of 1920 px.
  EXPECT_NEAR(view->AnchorMax().x, 1880.0f / 1920.0f, 1e-6f);

  // A bottom inset alone leaves the top where it was.
  engine::Screen::SetSafeArea(engine::Rect(0.0f, 80.0f, 1920.0f, 1000.0f));
  // The safe area now reaches 80 + 1000 = 1080 px, the very top. The offset is already set by the
  // constructor, so no window has to be built to read it.
  EXPECT_EQ(HiddenWindow("Garage").safeAreaTopOffset, 0.0f);
}

TEST_F(HiddenMenuTest, CloseRunsTheClosedExtensionsAndReloadsTheRememberedScene) {
  Register({HIDDEN_MENU_EXTENSION(HiddenMenuExtension::OnClosed, 0, framework::FakeTools, OnClosed)});
  HiddenInformation::ShowAccessWindow();
  Gate gate = FindGate();
  gate.field->SetText("7351");
  gate.enter->onClick.Invoke();
  t.Step(6);
  engine::Button* close = nullptr;
  for (auto* button : GameObject::Find(HiddenWindow::kRootName)->GetComponentsInChildren<engine::Button>()) {
    if (button->gameObject()->GetComponentInChildren<engine::Text>()->text() == "Close") close = button;
  }
  ASSERT_NE(close, nullptr);
  close->onClick.Invoke();
  // Checked before any step: the closed extensions run within the click itself, not in a later
  // frame.
  EXPECT_EQ(FakeTools::closed, 1);
  t.Step(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Garage");
  EXPECT_EQ(GameObject::Find(HiddenWindow::kRootName), nullptr);
  // The event system went with the menu's scene; the remembered scene gets one again.
  EXPECT_NE(engine::EventSystem::current(), nullptr);
  EXPECT_TRUE(HiddenInformation::isOpened());  // for the rest of the run
}

TEST_F(HiddenMenuTest, TheFixedRowSwitchesTheOverlayAndClearsTheStore) {
  // A value stored by someone other than the menu, to show that clearing isn't limited to the
  // menu's own keys.
  engine::PlayerPrefs::SetInt("Coins", 500);
  auto window = Build();
  auto* row = Lines(*window)->GetChild(0);
  auto* helperToggle = row->gameObject()->GetComponentInChildren<engine::Toggle>();
  EXPECT_FALSE(helperToggle->IsOn());
  helperToggle->SetIsOn(true);
  // The overlay exists as soon as the toggle changes, with no frame in between.
  ASSERT_NE(TestHelper::Instance(), nullptr);
  // Asks for the overlay while it is already on. The count after the step must still be one.
  HiddenWindow::ToggleTestHelper(nullptr, true);  // one overlay only
  t.Step();
  EXPECT_EQ(engine::Object::FindObjectsOfType<TestHelper>().size(), 1u);
  helperToggle->SetIsOn(false);
  // The overlay's removal is checked after a frame, unlike its creation.
  t.Step();
  EXPECT_EQ(TestHelper::Instance(), nullptr);

  for (auto* button : row->gameObject()->GetComponentsInChildren<engine::Button>()) {
    if (button->gameObject()->GetComponentInChildren<engine::Text>()->text() == "Clear data") button->onClick.Invoke();
  }
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Coins"));
}

// ---- the framework's own extensions and the registry ----

TEST_F(HiddenMenuTest, TheFrameworkTogglesSwitchTheLogChannelsAndTheUnlockFlag) {
  std::vector<Extension> own = HiddenMenuModule();
  ASSERT_EQ(own.size(), 2u);
  // The target is the class and the function joined by a dot, the same form that the failure
  // messages use.
  EXPECT_EQ(own[0].Target(), "framework::WYNDebugExtensions.AddDebugToggleToHiddenMenu");
  EXPECT_EQ(own[0].priority, 100);
  Register(own);
  auto window = Build();
  // Row 0 is the fixed one, so the framework's own toggles are in row 1.
  auto toggles = Lines(*window)->GetChild(1)->gameObject()->GetComponentsInChildren<engine::Toggle>();
  ASSERT_EQ(toggles.size(), 2u);
  EXPECT_EQ(toggles[0]->gameObject()->GetComponentInChildren<engine::Text>()->text(), "Debug WYN");
  EXPECT_EQ(toggles[1]->gameObject()->GetComponentInChildren<engine::Text>()->text(), "Unlock progress");

  toggles[0]->SetIsOn(true);
  EXPECT_TRUE(WYNDebugExtensions::DebugToggleIsOn());
  // The toggle does more than remember its state: a single log channel now reports itself as
  // enabled.
  EXPECT_TRUE(WYNDebugExtensions::IsEnabled(WYNDebug::Analytics));
  toggles[0]->SetIsOn(false);
  EXPECT_FALSE(WYNDebugExtensions::DebugToggleIsOn());

  EXPECT_FALSE(WYNSettings::isUnlockedProgress());
  toggles[1]->SetIsOn(true);
  EXPECT_TRUE(WYNSettings::isUnlockedProgress());
}

TEST_F(HiddenMenuTest, TheRegistrySortsByPriorityAndSkipsAModuleThatCannotList) {
  // The marks are spread over two modules, with a failing one registered between them. The order
  // 50, 7, 1 can only come from sorting across modules, and the 7 shows that collecting goes on
  // after the failure.
  Register({Utility(1), Utility(50)});
  // The return type has to be written out: the body only throws, so it would otherwise be deduced
  // as void and not fit the list that a module returns.
  HiddenMenuExtensions::RegisterModule("broken", []() -> std::vector<Extension> { throw std::runtime_error("gone"); });
  Register({Utility(7)});
  std::vector<Extension> all = HiddenMenuExtensions::Collect();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].priority, 50);
  EXPECT_EQ(all[1].priority, 7);
  EXPECT_EQ(all[2].priority, 1);
  EXPECT_TRUE(t.HasLog("module broken", engine::LogType::Exception));
  // A mark whose kind does not take the operation's signature is an argument error.
  EXPECT_THROW(HIDDEN_MENU_EXTENSION(HiddenMenuExtension::GUIBlock, 0, framework::FakeTools, AddControl),
               std::invalid_argument);
}

}  // namespace
}  // namespace framework
