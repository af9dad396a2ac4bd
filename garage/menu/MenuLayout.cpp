/*
 * Composes the menu's widgets from plain UI objects: a rectangle is created first, a picture or
 * text goes on it, and the control component is added to that same object. The larger widgets are
 * made from the smaller ones, so a change to how a rectangle, picture or label is set up reaches
 * the buttons, toggles and dropdowns as well. Inner sizes are fractions of the given height, so a
 * widget keeps its proportions at another size. Nothing is remembered between calls; the caller
 * gets a pointer to the new component and wires it up itself.
 */
#include "garage/menu/MenuLayout.h"

#include "content/audio/ButtonClickSound.h"
#include "content/localization/LanguageTextKey.h"
#include "content/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/CanvasConstructor.h"
#include "garage/views/CanvasScreenView.h"

namespace garage {

using engine::RectTransform;
using engine::Vector2;

// The anchor point is passed as both corners of the anchor rectangle, so the element keeps its own
// size when the parent grows, and again as the pivot, so offsets count from the matching edge.
// With anchor (1, 0.5) and position x = -20, the right edge lies 20 units inside the parent's
// right edge.
RectTransform* MenuLayout::Element(const std::string& name, engine::Transform* parent, const Place& place) {
  RectTransform* rect = nullptr;
  framework::CanvasConstructor::AddObject(
      name, parent, rect, engine::Vector4(place.anchor.x, place.anchor.y, place.anchor.x, place.anchor.y),
      engine::Rect(place.position.x, place.position.y, place.size.x, place.size.y), place.anchor.x, place.anchor.y);
  return rect;
}

// The anchors span the parent from (0, 0) to (1, 1) with no offsets, so the rectangle follows each
// later size change of the parent.
RectTransform* MenuLayout::Stretch(const std::string& name, engine::Transform* parent) {
  RectTransform* rect = nullptr;
  framework::CanvasConstructor::AddObject(name, parent, rect, engine::Vector4(0, 0, 1, 1), engine::Rect(0, 0, 0, 0),
                                          0.5f, 0.5f);
  return rect;
}

engine::Image* MenuLayout::Picture(const std::string& name, engine::Transform* parent, const Place& place,
                                   const engine::Color& colour) {
  auto* image = Element(name, parent, place)->gameObject()->AddComponent<engine::Image>();
  image->SetColor(colour);
  return image;
}

engine::Text* MenuLayout::Label(const std::string& name, engine::Transform* parent, const Place& place,
                                const std::string& key, const std::string& defaultText, int fontSize,
                                engine::TextAnchor alignment, const engine::Color& colour) {
  auto* label = Element(name, parent, place)->gameObject()->AddComponent<engine::Text>();
  // Without a default font the text component keeps the font it came with.
  if (const auto& font = framework::CanvasConstructor::defaultFont()) label->SetFont(font);
  // A label without a key gets no LanguageTextKey, which suits symbols, numbers and texts that
  // other code writes later.
  if (key.empty()) {
    label->SetText(defaultText);
  } else {
    // It follows the player's language from now on.
    auto* localized = label->gameObject()->AddComponent<content::LanguageTextKey>();
    localized->text_key = key;
    localized->defaultValue = defaultText;
    label->SetText(content::LocalizationManager::GetString(key, defaultText));
  }
  label->SetFontSize(fontSize);
  label->SetAlignment(alignment);
  label->SetColor(colour);
  // Labels let touches through, so a tap on a caption reaches the button or row behind it.
  label->SetRaycastTarget(false);
  return label;
}

// Takes the current font size as the upper limit, so it has to be called after that size is set.
// The lower limit is an integer half: a size of 37 may shrink to 18.
void MenuLayout::FitText(engine::Text* text) {
  text->SetResizeTextMaxSize(text->FontSize());
  text->SetResizeTextMinSize(text->FontSize() / 2);
  text->SetResizeTextForBestFit(true);
}

engine::Button* MenuLayout::MakeButton(const std::string& name, engine::Transform* parent, const Place& place,
                                       const std::string& key, const std::string& caption, bool accent) {
  engine::Image* face = Picture(name, parent, place, accent ? kAccent : kButton);
  auto* button = face->gameObject()->AddComponent<engine::Button>();
  face->gameObject()->AddComponent<content::ButtonClickSound>();
  // The caption's size follows the button's height and is cut to a whole number: a button 140 high
  // gets size 63, one 70 high gets 31.
  const int fontSize = static_cast<int>(place.size.y * 0.45f);
  Label("Label", face->transform(), {{0.5f, 0.5f}, Vector2::Zero(), place.size}, key, caption, fontSize,
        engine::TextAnchor::MiddleCenter, accent ? kAccentText : kText);
  return button;
}

engine::Slider* MenuLayout::MakeSlider(const std::string& name, engine::Transform* parent, const Place& place) {
  engine::Image* track = Picture(name, parent, place, kButton);
  auto* slider = track->gameObject()->AddComponent<engine::Slider>();
  RectTransform* fillArea = Stretch("FillArea", track->transform());
  RectTransform* fill = Stretch("Fill", fillArea);
  fill->gameObject()->AddComponent<engine::Image>()->SetColor(kAccent);
  // The fill does not take touches, so they land on the track behind it, which carries the slider.
  fill->gameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
  RectTransform* handleArea = Stretch("HandleArea", track->transform());
  RectTransform* handle = RectTransform::Create("Handle", handleArea);
  // As wide as the track is high and 1.4 times as tall, so it stands out above and below: a track
  // 36 high gets a handle of 36 x 50.4.
  handle->SetSizeDelta(Vector2(place.size.y, place.size.y * 1.4f));
  handle->gameObject()->AddComponent<engine::Image>()->SetColor(kText);
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  return slider;
}

engine::Toggle* MenuLayout::MakeToggle(const std::string& name, engine::Transform* parent, const Place& place,
                                      const std::string& key, const std::string& caption) {
  engine::Image* row = Picture(name, parent, place, kButton);
  auto* toggle = row->gameObject()->AddComponent<engine::Toggle>();
  row->gameObject()->AddComponent<content::ButtonClickSound>();
  toggle->SetTargetGraphic(row);
  const float box = place.size.y * 0.62f;
  // Half of the height the box leaves free. For a row 100 high the box is 62 and the margin 19.
  // The caption starts at 38 and is the row's width less 157, so it ends 119 before the right
  // edge; the box starts 100 before it, which leaves one margin between them.
  const float margin = (place.size.y - box) * 0.5f;
  engine::Text* label = Label("Label", row->transform(),
                              {{0.0f, 0.5f}, {margin * 2.0f, 0.0f}, {place.size.x - box - margin * 5.0f, place.size.y}},
                              key, caption, static_cast<int>(place.size.y * 0.42f), engine::TextAnchor::MiddleLeft);
  FitText(label);
  engine::Image* frame =
      Picture("Box", row->transform(), {{1.0f, 0.5f}, {-margin * 2.0f, 0.0f}, {box, box}}, kDialog);
  // The frame and the mark pass touches on to the row, the object that carries the toggle.
  frame->SetRaycastTarget(false);
  engine::Image* mark = Picture("Checkmark", frame->transform(), {{0.5f, 0.5f}, Vector2::Zero(), {box * 0.6f, box * 0.6f}},
                                kAccent);
  mark->SetRaycastTarget(false);
  toggle->SetGraphic(mark);
  // The mark switches on and off at once, without a fade.
  toggle->SetToggleTransition(engine::ToggleTransition::None);
  return toggle;
}

engine::Dropdown* MenuLayout::MakeDropdown(const std::string& name, engine::Transform* parent, const Place& place) {
  engine::Image* face = Picture(name, parent, place, kButton);
  auto* dropdown = face->gameObject()->AddComponent<engine::Dropdown>();
  face->gameObject()->AddComponent<content::ButtonClickSound>();
  dropdown->SetTargetGraphic(face);
  const int fontSize = static_cast<int>(place.size.y * 0.42f);
  const float arrow = place.size.y * 0.6f;
  // For a box 100 high the caption starts at 30 and ends 90 before the right edge, while the arrow
  // fills the stretch from 80 to 20 before it, so the two stay 10 apart. The text is left empty
  // because the dropdown writes the chosen option into it.
  engine::Text* caption = Label("Label", face->transform(),
                                {{0.0f, 0.5f}, {place.size.y * 0.3f, 0.0f}, {place.size.x - arrow * 2.0f, place.size.y}},
                                "", "", fontSize, engine::TextAnchor::MiddleLeft);
  Label("Arrow", face->transform(), {{1.0f, 0.5f}, {-place.size.y * 0.2f, 0.0f}, {arrow, arrow}}, "", "\u25BC",
        fontSize, engine::TextAnchor::MiddleCenter, kAccent);
  FitText(caption);
  dropdown->SetCaptionText(caption);
  dropdown->SetItemHeight(place.size.y);
  return dropdown;
}

CanvasScreenView* MenuLayout::View(const std::string& name, engine::Transform* canvas) {
  // The rectangle, the canvas group and the view share one object. Whatever is hung under the
  // view's transform is therefore faded and blocked together with the group.
  RectTransform* rect = Stretch(name, canvas);
  engine::GameObject* go = rect->gameObject();
  auto* group = go->AddComponent<engine::CanvasGroup>();
  auto* view = go->AddComponent<CanvasScreenView>();
  CanvasEntry entry;
  entry.canvasGroup = group;
  view->m_entries.push_back(entry);
  view->m_disableOnAwake = true;
  return view;
}

}  // namespace garage
