// The small interface widgets: slider switch, alpha follower, rainbow image, atlas
// rectangle filler, toggle group with indexed callbacks, slide effect.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/device/Clipboard.h"
#include "engine/ui/Text.h"
#include "garage/ui/widgets/CanvasGroupAlphaFolower.h"
#include "garage/ui/widgets/CopyTextToClipboard.h"
#include "garage/ui/widgets/RGBColorAnimation.h"
#include "garage/ui/widgets/SlideEffect.h"
#include "garage/ui/widgets/SliderToggle.h"
#include "garage/ui/widgets/TextHoverTintColor.h"
#include "garage/ui/widgets/TextureRectShaderPropertyFiller.h"
#include "garage/ui/widgets/ToggleGroupWithCallbacks.h"
#include "tests/garage/ui/GarageUiTest.h"

namespace garage {
namespace {

using engine::Color;
using SmallWidgetsTest = test::GarageUiTest;

// Checks which of two objects is shown for a slider value: strictly above one half shows the left
// one, and anything tested at or below it shows the right one.
TEST_F(SmallWidgetsTest, SliderToggleSwitchesAboveHalf) {
  auto* slider = Element("Units")->gameObject()->AddComponent<engine::Slider>();
  engine::GameObject* left = Element("Kmh")->gameObject();
  engine::GameObject* right = Element("Mph")->gameObject();
  engine::GameObject* host = Element("Switch")->gameObject();
  // The host stays inactive until its fields and the slider's value are set, so the starting side
  // has to be taken from the slider on activation; no value change follows that could supply it.
  host->SetActive(false);
  auto* toggle = host->AddComponent<SliderToggle>();
  toggle->slider = slider;
  toggle->toggleLeft = left;
  toggle->toggleRight = right;
  slider->SetValue(0.5f);
  host->SetActive(true);
  EXPECT_FALSE(left->ActiveSelf());
  EXPECT_TRUE(right->ActiveSelf()) << "0.5 counts for the right";
  // No frame is stepped before the checks, so the switch has to react to the slider's change
  // itself and not poll in an update.
  slider->SetValue(0.6f);
  EXPECT_TRUE(left->ActiveSelf());
  EXPECT_FALSE(right->ActiveSelf());
}

TEST_F(SmallWidgetsTest, AlphaFollowerBlocksOnlyWhenOpaque) {
  auto* parent = Element("Parent")->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* child = Element("Child")->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* follower = child->gameObject()->AddComponent<CanvasGroupAlphaFolower>();
  follower->parent = parent;
  follower->child = child;
  // Inverse makes the child's alpha one minus the parent's: 0.25 gives 0.75 and 0 gives 1.
  follower->inverse = true;
  parent->SetAlpha(0.25f);
  engine.Step();
  EXPECT_FLOAT_EQ(child->Alpha(), 0.75f);
  // 0.75 is clearly visible but not opaque, so pointer hits still pass through; only the full 1.0
  // below turns blocking on.
  EXPECT_FALSE(child->BlocksRaycasts());
  parent->SetAlpha(0.0f);
  engine.Step();
  EXPECT_FLOAT_EQ(child->Alpha(), 1.0f);
  EXPECT_TRUE(child->BlocksRaycasts());
}

TEST_F(SmallWidgetsTest, RainbowCyclesThreeSecondsPerColourAndAnEmptyListDoesNothing) {
  engine::GameObject* go = Element("Rainbow")->gameObject();
  go->SetActive(false);
  auto* image = go->AddComponent<engine::Image>();
  auto* rainbow = go->AddComponent<RGBColorAnimation>();
  rainbow->m_image = image;
  rainbow->m_startOnAwake = true;
  go->SetActive(true);
  std::vector<Color> reached;
  engine.Step();  // it starts before its first frame
  for (int step = 0; step < 7; ++step) {
    // The first pass steps no time and reads the starting colour; each later pass moves one colour
    // on, so reading i is taken about 3 * i seconds into the cycle.
    StepFor(step == 0 ? 0.0 : 3.0);
    reached.push_back(image->color());
  }
  // Six colours and then the first one again: the seventh reading, at 18 s, has to have wrapped
  // round to red.
  const std::vector<Color> expected = {
      {1, 0, 0, 1}, {1, 0.9215686f, 0.0156863f, 1}, {0, 1, 0, 1}, {0, 1, 1, 1}, {0, 0, 1, 1}, {1, 0, 1, 1},
      {1, 0, 0, 1}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The tolerance covers frames that do not fall exactly on the moment a colour is reached.
    EXPECT_NEAR(reached[i].r, expected[i].r, 0.02f) << i;
    EXPECT_NEAR(reached[i].g, expected[i].g, 0.02f) << i;
    EXPECT_NEAR(reached[i].b, expected[i].b, 0.02f) << i;
  }
  go->SetActive(false);
  go->SetActive(true);
  // Read after the object is shown again. A running cycle would be a third of the way to its next
  // colour after the 1 s below.
  const Color stopped = image->color();
  StepFor(1.0);
  EXPECT_EQ(image->color(), stopped) << "nothing restarts the cycle";

  // There is nothing to compare here: the case passes if starting a cycle with no colours, and the
  // frame after it, run without failing.
  rainbow->m_colors.clear();
  rainbow->StartCycle();
  engine.Step();
}

TEST_F(SmallWidgetsTest, AtlasRectangleReachesTheMaterialOnlyWhenItChanges) {
  engine::GameObject* go = Element("Icon")->gameObject();
  auto* image = go->AddComponent<engine::Image>();
  auto material = std::make_shared<engine::Material>("UI");
  image->SetMaterial(material);
  auto texture = std::make_shared<engine::Texture2D>(64, 64, engine::Color32(255, 255, 255, 255));
  // A sprite created without a rectangle has to reach the material as (0, 0, 1, 1).
  image->SetSprite(engine::Sprite::Create(texture, "Loose"));
  go->AddComponent<TextureRectShaderPropertyFiller>();
  engine.Step();
  EXPECT_EQ(material->GetVector("_TextureRect"), engine::Vector4(0, 0, 1, 1));
  // This marker is one float step above 1, close enough to count as equal to the filler's value.
  // If the filler wrote again, w would be exactly 1 and the check below would fail.
  material->SetVector("_TextureRect", engine::Vector4(0, 0, 1, 1.0000001f));
  engine.Step();
  EXPECT_EQ(material->GetVector("_TextureRect").w, 1.0000001f) << "an equal value is left alone";

  image->SetSprite(engine::Sprite::Create(texture, engine::Rect(16, 8, 32, 24), true, "Packed"));
  engine.Step();
  // The rectangle is passed on in texels. Divided by the 64 x 64 texture it would have been (0.25,
  // 0.125, 0.5, 0.375).
  EXPECT_EQ(material->GetVector("_TextureRect"), engine::Vector4(16, 8, 32, 24));
}

// Builds a tab group of three toggles whose registration order differs from their sibling order,
// so that an index taken from the wrong order shows up. The group's events go into one list in the
// order they are raised. The group is left disabled on an active object, and each test enables it
// when it needs the subscription to start.
class ToggleGroupTest : public test::GarageUiTest {
 protected:
  ToggleGroupTest() {
    engine::GameObject* go = Element("Tabs")->gameObject();
    go->SetActive(false);
    group = go->AddComponent<ToggleGroupWithCallbacks>();
    group->m_on += [this](int i) { events.push_back("on " + std::to_string(i)); };
    group->m_off += [this](int i) { events.push_back("off " + std::to_string(i)); };
    group->m_stateChanged +=
        [this](int i, bool on) { events.push_back("state " + std::to_string(i) + (on ? " true" : " false")); };
    // Registered in another order than their places among the siblings.
    for (const char* name : {"Second", "First", "Third"}) {
      auto* t = Element(name, go->transform())->gameObject()->AddComponent<engine::Toggle>();
      t->SetGroup(group);
      toggles.push_back(t);
    }
    // After both moves the order is First, Second, Third, while toggles still holds Second, First,
    // Third.
    toggles[0]->transform()->SetSiblingIndex(1);
    toggles[1]->transform()->SetSiblingIndex(0);
    // First starts as the group's active toggle, which is why switching to another one later
    // reports "off 0".
    toggles[1]->SetIsOn(true);
    // Disabled before the object becomes active, so that activation alone does not start a
    // subscription.
    group->SetEnabled(false);
    go->SetActive(true);
  }
  // Returns null when no toggle has that index, and the tests use the result unchecked, so they
  // must stay within 0 to 2.
  engine::Toggle* BySiblingIndex(int i) {
    for (auto* t : toggles) {
      if (t->transform()->GetSiblingIndex() == i) return t;
    }
    return nullptr;
  }

  ToggleGroupWithCallbacks* group = nullptr;
  std::vector<engine::Toggle*> toggles;
  std::vector<std::string> events;
};

TEST_F(ToggleGroupTest, IndexedCallbacksInTheOrderTheTogglesChange) {
  group->SetEnabled(true);
  // Enabling only queues the subscription, so frames have to pass before the toggles are listened
  // to.
  engine.Step(2);
  ASSERT_EQ(group->SubscribedCount(), 3u);
  // Drops whatever was recorded while subscribing, leaving only the events of the switch below.
  events.clear();
  BySiblingIndex(2)->SetIsOn(true);
  // The old toggle goes off before the new one reports on, and each change raises its own event
  // first and the general state event second.
  EXPECT_EQ(events, (std::vector<std::string>{"off 0", "state 0 false", "on 2", "state 2 true"}));
}

TEST_F(ToggleGroupTest, SubscribesOnceAndNeverAfterItWasDisabled) {
  group->SetEnabled(true);
  group->SetEnabled(false);
  engine.Step(2);
  EXPECT_EQ(group->SubscribedCount(), 0u) << "disabled before its queued subscription ran";
  BySiblingIndex(1)->SetIsOn(true);
  EXPECT_TRUE(events.empty());

  group->SetEnabled(true);
  group->SetEnabled(false);
  // Enabled twice before any frame has run, so two subscriptions could be queued; only one may
  // take effect.
  group->SetEnabled(true);
  engine.Step(2);
  EXPECT_EQ(group->SubscribedCount(), 3u);
  events.clear();
  BySiblingIndex(2)->SetIsOn(true);
  // Two toggles change and each raises two events, 2 x 2 = 4; a doubled subscription would give 8.
  EXPECT_EQ(events.size(), 4u) << "one handler per toggle";
}

TEST_F(SmallWidgetsTest, SlideEffectLoopsAndGoesBackWhenDisabled) {
  engine::RectTransform* rect = Element("Hint");
  // The effect sits on a host of its own and moves a rectangle elsewhere, so hiding the host
  // leaves the moved element active and its position can still be checked.
  engine::GameObject* host = Element("Slide")->gameObject();
  host->SetActive(false);
  auto* slide = host->AddComponent<SlideEffect>();
  slide->rectToMove = rect;
  // With these settings the move runs from 0.25 s to 0.75 s. The reading at 0.5 s falls inside it,
  // and the one at 1.0 s falls in the loop delay, with the rectangle resting at 100.
  slide->startDelay = 0.25f;
  slide->duration = 0.5f;
  slide->loopDelay = 1;
  slide->endAnchoredPosition = engine::Vector2(100, 0);
  host->SetActive(true);
  StepFor(0.5);
  EXPECT_GT(rect->AnchoredPosition().x, 10.0f);
  StepFor(0.5);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 100.0f);
  StepFor(1.0);
  EXPECT_LT(rect->AnchoredPosition().x, 50.0f) << "the next loop started over";
  host->SetActive(false);
  EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2::Zero());
  // Ten more frames show that no leftover move pulls the rectangle away from its start.
  engine.Step(10);
  EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2::Zero());
}

TEST_F(SmallWidgetsTest, HoverTintAndCopyToClipboard) {
  engine::GameObject* go = Element("RoomCode")->gameObject();
  auto* text = go->AddComponent<engine::Text>();
  text->SetText("K7Q2");
  auto* tint = go->AddComponent<TextHoverTintColor>();
  tint->text = text;
  tint->normal = Color(0.5f, 0.5f, 0.5f, 1.0f);
  tint->highlighted = Color(1.0f, 0.8f, 0.0f, 1.0f);
  auto* copy = go->AddComponent<CopyTextToClipboard>();
  copy->clipboardTextField = text;
  // The handlers are called directly with a default event, so neither hovering nor clicking needs
  // real pointer input.
  engine::PointerEventData pointer;
  tint->OnPointerEnter(pointer);
  EXPECT_EQ(text->color(), tint->highlighted);
  tint->OnPointerExit(pointer);
  EXPECT_EQ(text->color(), tint->normal);
  copy->OnPointerClick(pointer);
  EXPECT_EQ(engine::Clipboard::Text(), "K7Q2");
}

}  // namespace
}  // namespace garage
