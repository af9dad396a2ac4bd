/*
 * Shows the chosen option in a caption and builds a list of buttons on demand. Show creates the
 * list as a child object and Hide destroys it, with list_ marking whether one is open. A click on
 * an item goes through Choose, which closes the list and then sets the value. Changes to the
 * options, value or caption text end in RefreshShownValue, so the caption follows them.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Returns the value to 0 without raising onValueChanged.
void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* text) {
  captionText_ = text;
  RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
  // The empty case is split off because std::clamp needs its upper bound not to be below the
  // lower. With 3 options, a value of 7 becomes 2.
  int clamped = options_.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  // An unchanged value raises no event, but the caption is still redrawn since the option's text
  // may differ.
  if (clamped == value_) {
    RefreshShownValue();
    return;
  }
  value_ = clamped;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText_.Get()) {
    // With no options value_ is 0, which fails the test, so the caption is blanked instead of
    // reading past the end.
    caption->SetText(value_ < static_cast<int>(options_.size()) ? options_[static_cast<std::size_t>(value_)] : std::string());
  }
}

void Dropdown::Show() {
  if (list_ || !IsActiveAndEnabled() || !IsInteractable()) return;
  RectTransform* list = RectTransform::Create("Dropdown List", transform());
  // Anchored to the control's bottom edge with the pivot at the list's top, so it hangs below at
  // the same width.
  list->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  list->SetPivot({0.5f, 1.0f});
  list->SetAnchoredPosition({0.0f, 0.0f});
  list->SetSizeDelta({0.0f, itemHeight_ * static_cast<float>(options_.size())});
  auto* canvas = list->gameObject()->AddComponent<Canvas>();
  // Sorting on its own lifts the list out of the parent canvas's order. Such a canvas takes
  // pointer hits only through its own raycaster, which is why one is added below.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(ListSortingOrder);
  list->gameObject()->AddComponent<GraphicRaycaster>();
  list->gameObject()->AddComponent<Image>()->SetColor({0.12f, 0.12f, 0.14f, 0.95f});

  Text* caption = captionText_.Get();
  items_.clear();
  for (std::size_t i = 0; i < options_.size(); ++i) {
    RectTransform* item = RectTransform::Create("Item " + std::to_string(i) + ": " + options_[i], list);
    item->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    item->SetPivot({0.5f, 1.0f});
    // Items stack downwards from the top: at a height of 30, item 2 sits at -60.
    item->SetAnchoredPosition({0.0f, -itemHeight_ * static_cast<float>(i)});
    item->SetSizeDelta({0.0f, itemHeight_});
    auto* background = item->gameObject()->AddComponent<Image>();
    background->SetColor(static_cast<int>(i) == value_ ? Color(0.3f, 0.45f, 0.8f, 1.0f) : Color(0.2f, 0.2f, 0.24f, 1.0f));
    auto* button = item->gameObject()->AddComponent<Button>();
    RectTransform* labelRect = RectTransform::Create("Item Label", item);
    labelRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    labelRect->SetSizeDelta({-16.0f, 0.0f});
    auto* label = labelRect->gameObject()->AddComponent<Text>();
    label->SetText(options_[i]);
    label->SetAlignment(TextAnchor::MiddleLeft);
    // Labels copy the caption's look; without a caption they keep the Text defaults.
    if (caption) {
      label->SetFont(caption->font());
      label->SetFontSize(caption->FontSize());
      label->SetColor(caption->color());
    }
    // The handler holds a Ref and tests it, so a click after the dropdown is gone does nothing.
    // The index is copied because each button needs its own.
    Ref<Dropdown> self(this);
    int index = static_cast<int>(i);
    button->onClick += [self, index] {
      if (self) self->Choose(index);
    };
    items_.emplace_back(button);
  }
  list_ = list;
}

void Dropdown::Hide() {
  if (RectTransform* list = list_.Get()) Object::Destroy(list->gameObject());
  list_.Reset();
  items_.clear();
}

std::vector<Button*> Dropdown::Items() const {
  std::vector<Button*> buttons;
  // Buttons that no longer exist are left out, so positions in the result can differ from option
  // indices.
  for (const auto& item : items_) {
    if (item) buttons.push_back(item.Get());
  }
  return buttons;
}

// Closes first, so value listeners find the list already gone and may open it again.
void Dropdown::Choose(int index) {
  Hide();
  SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::OnDisable() {
  // The list goes before the base class handles the disabling, so a disabled dropdown leaves none
  // open.
  Hide();
  Selectable::OnDisable();
}

}  // namespace engine
