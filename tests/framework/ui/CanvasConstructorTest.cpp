/*
 * Builds widgets through CanvasConstructor and reads back what came out: object names, parents,
 * anchors, sizes, colours and attached components. Tests that need a parent take it from
 * CreateSimpleCanvas; the window test relies on the service canvas instead. The button and the
 * toggle are also driven through their own calls, to show that the action given at build time is
 * connected. A TestEngine is the first local of each test, because the builders create engine
 * objects and need a running engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/services/ServiceContainer.h"
#include "framework/ui/CanvasConstructor.h"

namespace framework {
namespace {

using engine::Vector2;

TEST(CanvasConstructorTest, CanvasesScaleWithTheScreenAndBringAnEventSystem) {
  engine::test::TestEngine t;
  // A fresh engine has no event system, so the one found further down must have come with the
  // canvas.
  EXPECT_EQ(engine::EventSystem::current(), nullptr);
  engine::RectTransform* rect = CanvasConstructor::CreateSimpleCanvas();
  engine::GameObject* go = rect->gameObject();
  EXPECT_EQ(go->Name(), "SimpleCanvas");
  auto* canvas = go->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->SortingOrder(), -500);
  EXPECT_EQ(canvas->GetRenderMode(), engine::RenderMode::ScreenSpaceOverlay);
  EXPECT_NE(go->GetComponent<engine::GraphicRaycaster>(), nullptr);
  auto* scaler = go->GetComponent<engine::CanvasScaler>();
  EXPECT_EQ(scaler->UiScaleMode(), engine::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->MatchMode(), engine::ScreenMatchMode::Expand);
  EXPECT_EQ(scaler->ReferenceResolution(), Vector2(700.0f, 700.0f));
  ASSERT_NE(engine::EventSystem::current(), nullptr);
  // A second canvas reuses the event system.
  engine::RectTransform* other = nullptr;
  CanvasConstructor::CreateCanvas("Second", engine::RenderMode::ScreenSpaceOverlay, other);
  // Two canvases exist by now, so a count of one shows that the second call found the first system
  // and added none.
  EXPECT_EQ(engine::Object::FindObjectsOfType<engine::EventSystem>().size(), 1u);
}

TEST(CanvasConstructorTest, RowsAndLinesHangFromTheTopOfTheirParent) {
  engine::test::TestEngine t;
  engine::RectTransform* parent = CanvasConstructor::CreateSimpleCanvas();
  // The first number is the height and the second the distance from the parent's top: 50 and 25
  // put the row between 25 and 75 units below that edge.
  engine::RectTransform* row = CanvasConstructor::AddHorizontal(parent, 50.0f, 25.0f);
  EXPECT_EQ(row->gameObject()->Name(), "Horizontal");
  EXPECT_EQ(row->Parent(), parent);
  EXPECT_EQ(row->Pivot(), Vector2(0.5f, 1.0f));
  EXPECT_EQ(row->AnchorMin(), Vector2(0.0f, 1.0f));
  EXPECT_EQ(row->AnchorMax(), Vector2(1.0f, 1.0f));
  // Anchors and pivot both sit on the top edge and y grows upwards, so a distance of 25 downwards
  // is stored as -25.
  EXPECT_EQ(row->AnchoredPosition(), Vector2(0.0f, -25.0f));
  // The anchors already span the parent's width from 0 to 1, so a width delta of 0 means full
  // width; only the height is an absolute size.
  EXPECT_EQ(row->SizeDelta(), Vector2(0.0f, 50.0f));
  auto* group = row->gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Spacing(), 10.0f);
  EXPECT_EQ(group->Padding().left, 5);
  EXPECT_EQ(group->Padding().bottom, 5);

  engine::Text* line = CanvasConstructor::AddText("- - - Remote content - - -", parent, 25.0f, 0.0f);
  EXPECT_EQ(line->text(), "- - - Remote content - - -");
  EXPECT_EQ(line->gameObject()->Name(), "Text");
  EXPECT_TRUE(line->ResizeTextForBestFit());
  EXPECT_EQ(line->color(), engine::Color::Black());
  EXPECT_EQ(line->Alignment(), engine::TextAnchor::MiddleCenter);
  // The third argument of AddText lands here as the height, with the width again left to the
  // anchors.
  EXPECT_EQ(line->rectTransform()->SizeDelta(), Vector2(0.0f, 25.0f));
  EXPECT_EQ(line->rectTransform()->Pivot(), Vector2(0.5f, 1.0f));
  EXPECT_EQ(line->font(), CanvasConstructor::defaultFont());
}

TEST(CanvasConstructorTest, ButtonCallsItsActionAndCarriesItsLabel) {
  engine::test::TestEngine t;
  int clicks = 0;
  // The action captures the counter by reference, so the counter has to outlive every click; both
  // are locals of this test.
  engine::Button* button = CanvasConstructor::AddButton(CanvasConstructor::CreateSimpleCanvas(), "Reset", [&] { ++clicks; });
  EXPECT_EQ(button->gameObject()->Name(), "Button");
  EXPECT_EQ(button->GetComponent<engine::Image>()->color(), CanvasConstructor::kControlColor);
  EXPECT_EQ(button->GetComponentInChildren<engine::Text>()->text(), "Reset");
  button->Click();
  // Exactly one: a call made while building, a second registration or a lost click would each give
  // another count.
  EXPECT_EQ(clicks, 1);
}

// The mark's place and colour for each state, the initial state untold.
TEST(CanvasConstructorTest, ToggleMarkSlidesAndColoursWithItsState) {
  engine::test::TestEngine t;
  // min and max are the mark's anchors: on fills the left half, x from 0 to 0.5, and off the right
  // half, x from 0.5 to 1.
  struct Case {
    bool isOn;
    Vector2 min, max;
    engine::Color color;
  };
  // The order matters: the on state must stay at index 0 and off at index 1, because the flip
  // check below looks up the opposite state by index.
  const std::vector<Case> cases = {
      {true, {0.0f, 0.0f}, {0.5f, 1.0f}, {150 / 255.0f, 220 / 255.0f, 160 / 255.0f, 1.0f}},
      {false, {0.5f, 0.0f}, {1.0f, 1.0f}, {215 / 255.0f, 160 / 255.0f, 160 / 255.0f, 1.0f}},
  };
  engine::RectTransform* parent = CanvasConstructor::CreateSimpleCanvas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isOn);
    std::vector<bool> heard;
    ChangeToggle* seen = nullptr;
    // The action refers to locals of this pass, while the toggle stays under the shared parent. A
    // toggle from an earlier pass must therefore not be flipped later.
    auto holder = CanvasConstructor::AddToggle(parent, "Debug mode", c.isOn, [&](ChangeToggle* h, bool v) {
      seen = h;
      heard.push_back(v);
    });
    EXPECT_TRUE(heard.empty());
    engine::Image* flag = holder->background.Get();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->gameObject()->Name(), "Flag");
    // The toggle's target graphic has to be the very image that moves, not another one with the
    // same look.
    EXPECT_EQ(holder->toggle->TargetGraphic(), flag);
    EXPECT_EQ(holder->toggle->IsOn(), c.isOn);
    EXPECT_EQ(holder->label->text(), "Debug mode");
    EXPECT_EQ(flag->rectTransform()->AnchorMin(), c.min);
    EXPECT_EQ(flag->rectTransform()->AnchorMax(), c.max);
    EXPECT_EQ(flag->color(), c.color);

    // The player flips it: the mark moves across and the action hears it.
    holder->toggle->SetIsOn(!c.isOn);
    // Comparing the whole list checks the value and the number of calls together: a toggle built
    // on must report a single false.
    EXPECT_EQ(heard, std::vector<bool>({!c.isOn}));
    EXPECT_EQ(seen, holder.get());
    // The state after the flip is the other row: index 1 when it began on, index 0 when it began
    // off.
    const Case& other = cases[c.isOn ? 1 : 0];
    EXPECT_EQ(flag->rectTransform()->AnchorMin(), other.min);
    EXPECT_EQ(flag->color(), other.color);
  }
}

TEST(CanvasConstructorTest, RectViewScrollsItsContentAndInputFieldShowsPlainText) {
  engine::test::TestEngine t;
  engine::RectTransform* parent = CanvasConstructor::CreateSimpleCanvas();
  engine::RectTransform* view = nullptr;
  // The call hands back two objects: the content to fill is returned, and the view around it comes
  // out through the last argument.
  engine::RectTransform* content = CanvasConstructor::AddRectView(parent, 900.0f, view);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->gameObject()->Name(), "RectView");
  EXPECT_EQ(view->Pivot(), Vector2(0.5f, 1.0f));
  EXPECT_NE(view->gameObject()->GetComponent<engine::Mask>(), nullptr);
  EXPECT_EQ(view->gameObject()->GetComponent<engine::Image>()->color(), CanvasConstructor::kRectViewColor);
  auto* scroll = view->gameObject()->GetComponent<engine::ScrollRect>();
  EXPECT_TRUE(scroll->Vertical());
  EXPECT_FALSE(scroll->Horizontal());
  // The returned rect must be the one the ScrollRect moves, otherwise children added to it would
  // not scroll.
  EXPECT_EQ(scroll->Content(), content);
  EXPECT_EQ(content->gameObject()->Name(), "Content");
  EXPECT_EQ(content->SizeDelta(), Vector2(0.0f, 900.0f));

  engine::InputField* field = CanvasConstructor::AddInputField(parent);
  EXPECT_EQ(field->gameObject()->Name(), "InputField");
  // Stops the test here on null, since the next line reads through this pointer.
  ASSERT_NE(field->TextComponent(), nullptr);
  EXPECT_FALSE(field->TextComponent()->SupportRichText());
}

TEST(CanvasConstructorTest, WindowRootStretchesOverTheServiceCanvasOrItsParent) {
  engine::test::TestEngine t;
  CanvasConstructor window("HiddenMenu");
  ASSERT_TRUE(window.baseObject);
  EXPECT_EQ(window.baseObject->Name(), "HiddenMenu");
  // The canvas is asked for after the window was built without a parent, so both must have reached
  // the same service canvas.
  EXPECT_EQ(window.baseTran->Parent(), ServiceContainer::Canvas());
  EXPECT_EQ(window.baseTran->AnchorMin(), Vector2(0.0f, 0.0f));
  EXPECT_EQ(window.baseTran->AnchorMax(), Vector2(1.0f, 1.0f));
  // With anchors from 0 to 1 on both axes, a zero delta gives exactly the parent's size.
  EXPECT_EQ(window.baseTran->SizeDelta(), Vector2(0.0f, 0.0f));
  // A second argument replaces the service canvas as parent, which lets one window nest in
  // another.
  CanvasConstructor inner("Access", window.baseTran.Get());
  EXPECT_EQ(inner.baseTran->Parent(), window.baseTran.Get());
}

}  // namespace
}  // namespace framework
