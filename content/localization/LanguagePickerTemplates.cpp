/*
 * Builds the language picker and its toggle row from code and registers both as templates, so they
 * can be instantiated by name. BuildPicker lays out the title, hint, entry and masked list, fills
 * the list with one BuildToggle row per flag, and then connects the parts: the flag button opens
 * the SlidingPanel, and LangButton keeps flag and caption current. The same toggle template serves
 * LangButton::SpawnToggles, so the child names and graphics set in BuildToggle are relied on in
 * both places.
 */
#include "content/localization/LanguagePickerTemplates.h"

#include "content/localization/LangButton.h"
#include "content/localization/LangToggle.h"
#include "content/localization/LanguageFlags.h"
#include "content/localization/LanguageTextKey.h"
#include "content/localization/SlidingPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/ui/CanvasConstructor.h"
#include "framework/utils/Utils.h"

namespace content {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

const Color kPanel(0.12f, 0.14f, 0.2f, 0.96f);
const Color kList(0.18f, 0.21f, 0.29f, 1.0f);
const Color kRow(0.25f, 0.29f, 0.38f, 1.0f);
const Color kMark(1.0f, 0.82f, 0.0f, 1.0f);
const Color kTitle(0.96f, 0.97f, 1.0f, 1.0f);
const Color kHint(0.72f, 0.76f, 0.84f, 1.0f);

// A rectangle placed by its pivot against the same point of its parent.
RectTransform* Place(const char* name, engine::Transform* parent, Vector2 point, Vector2 position, Vector2 size) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->SetAnchors(point, point);
  rect->SetPivot(point);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

// The given size is also the upper limit of the best fit, so long translations shrink and short
// ones do not grow. Raycasts are off so that the text does not take clicks meant for the control
// beneath it.
engine::Text* Label(RectTransform* rect, int size, Color color, engine::TextAnchor alignment) {
  auto* text = rect->gameObject()->AddComponent<engine::Text>();
  if (const auto& font = framework::CanvasConstructor::defaultFont()) text->SetFont(font);
  text->SetFontSize(size);
  text->SetResizeTextForBestFit(true);
  text->SetResizeTextMaxSize(size);
  text->SetAlignment(alignment);
  text->SetColor(color);
  text->SetRaycastTarget(false);
  return text;
}

// A text that follows the language: its key, and the English text it shows without one.
void Localized(RectTransform* rect, int size, Color color, const char* key, const char* english) {
  // The English text goes in before LanguageTextKey is added, because that component takes the
  // widget's text as its fallback at the first refresh.
  Label(rect, size, color, engine::TextAnchor::MiddleCenter)->SetText(english);
  rect->gameObject()->AddComponent<LanguageTextKey>()->text_key = key;
}

engine::GameObject* BuildPicker() {
  RectTransform* root = RectTransform::Create(LanguagePickerTemplates::kPicker);
  root->SetSizeDelta({720.0f, 560.0f});
  root->gameObject()->AddComponent<engine::Image>()->SetColor(kPanel);
  const Vector2 top(0.5f, 1.0f);

  Localized(Place("Title", root, top, {0.0f, -24.0f}, {660.0f, 64.0f}), 48, kTitle, "lang_panel_title", "Language");
  Localized(Place("Hint", root, top, {0.0f, -92.0f}, {660.0f, 40.0f}), 28, kHint, "lang_panel_hint",
            "Choose the language of the game");

  // The entry: the current flag (a button that opens the list), its caption, an arrow.
  RectTransform* entry = Place("LanguageEntry", root, top, {0.0f, -150.0f}, {600.0f, 90.0f});
  entry->gameObject()->AddComponent<engine::Image>()->SetColor(kRow);
  RectTransform* flagRect = Place("LanguageButton", entry, {0.0f, 0.5f}, {15.0f, 0.0f}, {90.0f, 60.0f});
  flagRect->gameObject()->AddComponent<engine::Image>();
  auto* button = flagRect->gameObject()->AddComponent<engine::Button>();
  RectTransform* captionRect = Place("Caption", entry, {0.0f, 0.5f}, {125.0f, 0.0f}, {380.0f, 60.0f});
  engine::Text* caption = Label(captionRect, 36, kTitle, engine::TextAnchor::MiddleLeft);
  RectTransform* arrow = Place("Arrow", entry, {1.0f, 0.5f}, {-44.0f, 0.0f}, {48.0f, 48.0f});
  // Place has set the pivot to the right edge; moving it to the centre makes a rotation turn the
  // arrow about its own middle. The position now counts for the centre, 44 units in from the
  // entry's right edge.
  arrow->SetPivot({0.5f, 0.5f});
  Label(arrow, 40, kMark, engine::TextAnchor::MiddleCenter)->SetText("\u25BC");

  // The list slides down out of the entry inside a window that hides it while closed.
  RectTransform* window = Place("ListWindow", root, top, {0.0f, -250.0f}, {600.0f, 290.0f});
  // The Mask takes its shape from the Image on the same object, which itself stays invisible.
  window->gameObject()->AddComponent<engine::Image>()->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
  window->gameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
  // A point without size at the middle of the window's top edge, from which the list's position is
  // measured.
  RectTransform* anchor = Place("SlideAnchor", window, top, {0.0f, 0.0f}, {0.0f, 0.0f});
  RectTransform* list = Place("LanguageList", anchor, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 290.0f});
  // With the pivot at its bottom edge and position zero, the list starts wholly above the window,
  // where the mask hides it. A move of 290 units down, its own height, fills the window exactly.
  list->SetPivot({0.5f, 0.0f});
  list->gameObject()->AddComponent<engine::Image>()->SetColor(kList);

  const std::vector<std::shared_ptr<engine::Sprite>> flags = LanguageFlags::All();
  const float rowHeight = 70.0f;
  RectTransform* view = nullptr;
  // The content is 70 units high per flag, 350 for five. The call also fills in view, which is
  // used right after it.
  RectTransform* content =
      framework::CanvasConstructor::AddRectView(list, rowHeight * static_cast<float>(flags.size()), view);
  view->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With stretched anchors the size is relative to the parent: 20 less than 600 by 290 gives a
  // view of 580 by 270, lower than the 350 of the content.
  view->SetSizeDelta({-20.0f, -20.0f});
  view->SetAnchoredPosition({0.0f, -10.0f});
  auto* group = content->gameObject()->AddComponent<engine::ToggleGroup>();
  int row = 0;
  for (const auto& flag : flags) {
    Languages::Language language = framework::Utils::ToEnum(flag->Name(), Languages::Language::None);
    engine::GameObject* item = LanguagePickerTemplates::BuildToggle(content);
    item->SetName(flag->Name());
    auto* itemRect = static_cast<RectTransform*>(item->transform());
    itemRect->SetAnchors(top, top);
    itemRect->SetPivot(top);
    // Rows hang from the top at 0, -70, -140 and so on; toggles 64 high leave gaps of 6.
    itemRect->SetAnchoredPosition({0.0f, -rowHeight * static_cast<float>(row++)});
    auto* toggle = item->GetComponent<engine::Toggle>();
    // The unchecked cast holds because BuildToggle makes an Image the target graphic.
    static_cast<engine::Image*>(toggle->TargetGraphic())->SetSprite(flag);
    toggle->SetGroup(group);
    item->GetComponent<LangToggle>()->lang = language;
    // Must match the child name given in BuildToggle; after a rename on one side the captions
    // would stay empty without an error.
    if (auto* label = item->transform()->Find("Label")) {
      label->gameObject()->GetComponent<engine::Text>()->SetText(LangButton::GetLangText(language));
    }
  }

  auto* sliding = list->gameObject()->AddComponent<SlidingPanel>();
  sliding->slide_direction = {0.0f, -1.0f};
  sliding->sliderDeuration = 0.3f;
  sliding->Rotator = arrow;

  // LangButton shares the flag's object because it draws on the Image there. The content and the
  // toggle template let SpawnToggles replace the rows made above.
  auto* langButton = flagRect->gameObject()->AddComponent<LangButton>();
  langButton->lang_array = flags;
  langButton->toggles_parrent = content;
  langButton->toggle_template = LanguagePickerTemplates::kToggle;
  langButton->language_text = caption;
  button->onClick += engine::Action<>::Bind(sliding, &SlidingPanel::ShowMenu);
  return root->gameObject();
}

}  // namespace

engine::GameObject* LanguagePickerTemplates::BuildToggle(engine::Transform* parent) {
  RectTransform* rect = RectTransform::Create(kToggle, parent);
  rect->SetSizeDelta({560.0f, 64.0f});
  rect->gameObject()->AddComponent<engine::Image>()->SetColor(kRow);
  auto* toggle = rect->gameObject()->AddComponent<engine::Toggle>();
  // The check mark: a frame behind the flag, shown while the toggle is on.
  RectTransform* mark = Place("Checkmark", rect, {0.0f, 0.5f}, {8.0f, 0.0f}, {84.0f, 56.0f});
  auto* markImage = mark->gameObject()->AddComponent<engine::Image>();
  markImage->SetColor(kMark);
  markImage->SetRaycastTarget(false);
  toggle->SetGraphic(markImage);
  RectTransform* flag = Place("Flag", rect, {0.0f, 0.5f}, {14.0f, 0.0f}, {72.0f, 44.0f});
  auto* flagImage = flag->gameObject()->AddComponent<engine::Image>();
  flagImage->SetRaycastTarget(false);
  // The target graphic is how BuildPicker and SpawnToggles find the flag to fill. With the
  // transition set to None the toggle does not tint it on hover or press.
  toggle->SetTargetGraphic(flagImage);
  toggle->SetTransition(engine::SelectableTransition::None);
  Label(Place("Label", rect, {0.0f, 0.5f}, {110.0f, 0.0f}, {430.0f, 50.0f}), 30, kTitle,
        engine::TextAnchor::MiddleLeft);
  // Added after the Toggle, which LangToggle looks up when it wakes; finding none, it would add
  // another.
  rect->gameObject()->AddComponent<LangToggle>();
  return rect->gameObject();
}

// Must run before either name is instantiated; SpawnToggles skips a toggle it cannot get. The
// toggle is built without a parent here because the parent is given at instantiation.
void LanguagePickerTemplates::Register() {
  engine::Resources::RegisterTemplate(kPicker, &BuildPicker);
  engine::Resources::RegisterTemplate(kToggle, [] { return BuildToggle(nullptr); });
}

}  // namespace content
