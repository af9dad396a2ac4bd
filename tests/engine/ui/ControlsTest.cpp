/*
 * Drives a slider, a toggle group, an input field and a dropdown with simulated taps, drags, text
 * and keys, and checks their values and what they report. Each test assembles its control from
 * boxes, images and text under the scene's root, and registers a listener that records changes.
 * Pointer input goes through events_ and is followed by Flush before the results are read; the
 * injected text and keys are checked without one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::test {
namespace {

// A slider over (100, 500)..(500, 540) whose handle slides over the whole width.
Slider* MakeSlider(UiScene& s) {
  RectTransform* root = UiScene::Box("Slider", s.Root(), Vector2(100, 500), Vector2(400, 40));
  root->gameObject()->AddComponent<Image>();
  auto* slider = root->gameObject()->AddComponent<Slider>();
  RectTransform* area = RectTransform::Create("Handle Slide Area", root);
  // Stretched over the slider with no margin, so the handle's range is the full 400 units and a
  // pointer at x = 150 means (150 - 100) / 400 = 0.125.
  area->SetAnchors(Vector2::Zero(), Vector2::One());
  area->SetSizeDelta(Vector2::Zero());
  RectTransform* handle = RectTransform::Create("Handle", area);
  handle->SetSizeDelta(Vector2(20, 0));
  handle->gameObject()->AddComponent<Image>();
  RectTransform* fill = RectTransform::Create("Fill", root);
  fill->SetSizeDelta(Vector2::Zero());
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  return slider;
}

using ControlsTest = UiFixture;

TEST_F(ControlsTest, DraggingASliderChangesItsValue) {
  Slider* slider = MakeSlider(*this);
  std::vector<float> heard;
  slider->onValueChanged.Add([&](float v) { heard.push_back(v); });

  events_->Drag(Vector2(150, 520), Vector2(400, 520), 4);  // from 1/8 to 3/4 of the way
  Flush();
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
  ASSERT_FALSE(heard.empty());
  EXPECT_NEAR(heard.front(), 0.125f, 1e-4f);  // the press jumps to the pointer
  // The fill shows the value through its right anchor.
  EXPECT_NEAR(slider->FillRect()->AnchorMax().x, 0.75f, 1e-4f);
  // 100 + 0.75 * 400 = 400: the handle ends centred under the pointer.
  EXPECT_NEAR(slider->HandleRect()->WorldRect().Center().x, 400.0f, 1e-3f);

  slider->SetMaxValue(10.0f);
  slider->SetWholeNumbers(true);
  // Cleared after the two setters, so what they may report is not taken for the drag's.
  heard.clear();
  events_->Drag(Vector2(400, 520), Vector2(600, 520), 2);  // past the end clamps
  Flush();
  EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
  slider->SetValueWithoutNotify(3.4f);
  EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
  // The silent set rounded 3.4 to 3 but added no report, so the last one heard is still the drag's
  // 10.
  EXPECT_EQ(heard.back(), 10.0f);

  slider->SetInteractable(false);
  // On an active slider this tap would give 1.25, rounded to 1; the value staying at 3 shows it
  // was ignored.
  events_->Tap(Vector2(150, 520));
  Flush();
  EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOnAndReportsInOrder) {
  auto* group = Box("Group", Root(), Vector2::Zero(), Vector2(10, 10))->gameObject()->AddComponent<ToggleGroup>();
  std::vector<std::pair<int, bool>> changes;
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    // The boxes start at x = 0, 100 and 200 and are 80 wide, so (240, 40) is the middle of the
    // third.
    RectTransform* rt = Box("Toggle" + std::to_string(i), Root(), Vector2(100.0f * i, 0), Vector2(80, 80));
    rt->gameObject()->AddComponent<Image>();
    auto* t = rt->gameObject()->AddComponent<Toggle>();
    t->SetGroup(group);
    // i is copied because the listener outlives the loop variable.
    t->onValueChanged.Add([&changes, i](bool on) { changes.emplace_back(i, on); });
    toggles.push_back(t);
  }
  // Gives the group a toggle that is already on, so the tap below has one to switch off.
  toggles[0]->SetIsOn(true);
  changes.clear();
  events_->Tap(Vector2(240, 40));  // the third toggle
  Flush();
  // The toggle going off reports before the one going on.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
  events_->Tap(Vector2(240, 40));  // the last one on stays on
  Flush();
  EXPECT_TRUE(toggles[2]->IsOn());
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_FALSE(toggles[2]->IsOn());
  // The silent set still switches the other toggle off, but neither change is reported.
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ControlsTest, PinFieldTakesDigitsAndAsksForTheKeyboard) {
  RectTransform* rt = Box("Pin", Root(), Vector2(100, 100), Vector2(300, 60));
  rt->gameObject()->AddComponent<Image>();
  auto* field = rt->gameObject()->AddComponent<InputField>();
  auto* label = RectTransform::Create("Text", rt)->gameObject()->AddComponent<Text>();
  field->SetTextComponent(label);
  field->SetContentType(ContentType::Pin);
  field->SetCharacterLimit(4);
  std::string ended;
  field->onEndEdit.Add([&](std::string s) { ended = s; });

  EXPECT_TRUE(events_->Tap("Pin"));
  Flush();
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(OnScreenKeyboard::IsVisible());
  EXPECT_EQ(OnScreenKeyboard::Type(), ContentType::Pin);
  events_->InjectText("7a3-51x9");
  events_->InjectKey(EditKey::Backspace);
  // The digits 7, 3, 5 and 1 fill the limit of 4, so the 9 is dropped; Backspace then removes the
  // 1.
  EXPECT_EQ(field->text(), "735");
  // The label shows a star for each digit, while the field keeps the real text.
  EXPECT_EQ(label->text(), "***");
  // Submit ends the edit: it reports the text and hides the keyboard.
  events_->InjectKey(EditKey::Submit);
  EXPECT_EQ(ended, "735");
  EXPECT_FALSE(OnScreenKeyboard::IsVisible());
}

// A tap opens the list over everything, a tap on an option chooses it and closes the list.
TEST_F(ControlsTest, DropdownChoosesFromItsList) {
  RectTransform* root = UiScene::Box("Quality", Root(), Vector2(100, 700), Vector2(300, 40));
  root->gameObject()->AddComponent<Image>();
  auto* dropdown = root->gameObject()->AddComponent<Dropdown>();
  RectTransform* captionRect = RectTransform::Create("Label", root);
  captionRect->SetAnchors(Vector2::Zero(), Vector2::One());
  captionRect->SetSizeDelta(Vector2::Zero());
  auto* caption = captionRect->gameObject()->AddComponent<Text>();
  dropdown->SetCaptionText(caption);
  dropdown->AddOptions({"Low", "Medium", "High"});
  std::vector<int> heard;
  dropdown->onValueChanged.Add([&](int v) { heard.push_back(v); });
  // The first option becomes the caption as soon as options are added, with no report.
  EXPECT_EQ(caption->text(), "Low");
  // Lies right under the dropdown, where the list opens, and is added to the root later. The tap
  // on an item succeeds only if the list is above it.
  UiScene::Box("Cover", Root(), Vector2(100, 500), Vector2(300, 200))->gameObject()->AddComponent<Image>();

  ASSERT_TRUE(events_->Tap("Quality"));
  Flush();
  ASSERT_TRUE(dropdown->IsExpanded());
  ASSERT_EQ(dropdown->Items().size(), 3u);
  ASSERT_TRUE(events_->Tap("Item 2: High"));  // below the dropdown, over the later "Cover"
  Flush();
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(caption->text(), "High");
  EXPECT_EQ(heard, (std::vector<int>{2}));
  // The dropdown already counts as closed; one more frame passes before the list object is
  // expected to be gone.
  engine_.Step();
  EXPECT_EQ(root->Find("Dropdown List"), nullptr) << "the list is gone";

  dropdown->SetValueWithoutNotify(7);
  EXPECT_EQ(dropdown->Value(), 2) << "values stay within the options";
  dropdown->SetValueWithoutNotify(0);
  EXPECT_EQ(caption->text(), "Low");
  // The silent sets changed the caption but left the single report from the tap.
  EXPECT_EQ(heard.size(), 1u);
  events_->Tap("Quality");
  Flush();
  events_->Tap("Quality");
  Flush();
  EXPECT_FALSE(dropdown->IsExpanded()) << "a second tap closes the list";
  dropdown->ClearOptions();
  // With no options left the value falls back to 0 and the caption is blank.
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_EQ(caption->text(), "");
}

}  // namespace
}  // namespace engine::test
