/*
 * Builds UI objects from code: a root that fills its parent, canvases, and the rows, texts and
 * controls to put under them. The Add methods share one path: AddObject creates the rectangle
 * under its parent, Place sets its geometry when a placement is given, and the method then adds
 * its components. Texts are all finished by MakeText, which takes its font from the cached
 * defaultFont. Controls added without a placement are left for the caller or a layout group to
 * position.
 */
#include "framework/ui/CanvasConstructor.h"

#include "engine/core/GameObject.h"
#include "engine/core/RunState.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/services/ServiceContainer.h"

namespace framework {
namespace {

// `looked` tells "not tried yet" from "tried and found nothing", so a missing font is not looked
// up again on each text.
struct FontState {
  bool looked = false;
  std::shared_ptr<engine::Font> font;
};

// Stretches the rectangle over its parent.
void Fill(engine::RectTransform* rect) {
  // With the anchors on opposite corners the size delta is the difference from the parent's size,
  // so zero means exactly as large.
  rect->SetAnchors(engine::Vector2(0.0f, 0.0f), engine::Vector2(1.0f, 1.0f));
  rect->SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
  rect->SetSizeDelta(engine::Vector2(0.0f, 0.0f));
}

// `anchor` packs the minimum corner in x, y and the maximum in z, w. The placement's width and
// height are size deltas, added to the span between the anchors: across a parent 300 wide, anchors
// 0 to 1 with width -20 give 280.
void Place(engine::RectTransform* rect, engine::Vector4 anchor, engine::Rect placement, float pivotX, float pivotY) {
  rect->SetPivot(engine::Vector2(pivotX, pivotY));
  rect->SetAnchors(engine::Vector2(anchor.x, anchor.y), engine::Vector2(anchor.z, anchor.w));
  rect->SetAnchoredPosition(engine::Vector2(placement.x, placement.y));
  rect->SetSizeDelta(engine::Vector2(placement.width, placement.height));
}

engine::Text* MakeText(engine::RectTransform* rect) {
  auto* text = rect->gameObject()->AddComponent<engine::Text>();
  if (const auto& font = CanvasConstructor::defaultFont()) text->SetFont(font);
  // Best fit picks the font size from the rectangle, so callers give a height and no font size.
  text->SetResizeTextForBestFit(true);
  text->SetColor(engine::Color::Black());
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  return text;
}

// A text child filling its parent.
engine::Text* FillingText(engine::Transform* parent, const std::string& label) {
  engine::RectTransform* rect = engine::RectTransform::Create("Text", parent);
  Fill(rect);
  engine::Text* text = MakeText(rect);
  text->SetText(label);
  // The label covers its control; as a raycast target it would be hit in place of the control's
  // own image.
  text->SetRaycastTarget(false);
  return text;
}

}  // namespace

CanvasConstructor::CanvasConstructor(const std::string& name) { MakeRoot(name, ServiceContainer::Canvas()); }

CanvasConstructor::CanvasConstructor(const std::string& name, engine::RectTransform* parent) {
  // A null parent falls back to the service container's canvas, as in the other constructor.
  MakeRoot(name, parent ? static_cast<engine::Transform*>(parent) : ServiceContainer::Canvas());
}

void CanvasConstructor::MakeRoot(const std::string& name, engine::Transform* parent) {
  engine::RectTransform* rect = nullptr;
  baseObject = AddObject(name, parent, rect);
  Fill(rect);
  baseTran = rect;
}

// Returns an empty pointer when the built-in font is missing or invalid, so callers must test it
// as MakeText does.
const std::shared_ptr<engine::Font>& CanvasConstructor::defaultFont() {
  FontState& state = engine::RunState<FontState>();
  if (!state.looked) {
    state.looked = true;
    const std::shared_ptr<engine::Font>& builtIn = engine::Font::Default();
    if (builtIn && builtIn->IsValid()) state.font = builtIn;
  }
  return state.font;
}

// Makes a canvas without a parent and hands its rectangle back through `rect`. The reference
// resolution stays at the scaler's default unless the caller sets it, as CreateSimpleCanvas does.
engine::Canvas* CanvasConstructor::CreateCanvas(const std::string& name, engine::RenderMode mode,
                                                engine::RectTransform*& rect) {
  rect = engine::RectTransform::Create(name);
  engine::GameObject* go = rect->gameObject();
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(mode);
  go->AddComponent<engine::GraphicRaycaster>();
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler->SetMatchMode(engine::ScreenMatchMode::Expand);
  // Without an event system the raycaster would get no pointer events and the controls would not
  // react.
  CreateEventSystemIfNotExist();
  return canvas;
}

engine::RectTransform* CanvasConstructor::CreateCanvas(const std::string& name, engine::RenderMode mode,
                                                       int sortingOrder) {
  engine::RectTransform* rect = nullptr;
  CreateCanvas(name, mode, rect)->SetSortingOrder(sortingOrder);
  return rect;
}

engine::RectTransform* CanvasConstructor::CreateSimpleCanvas() {
  // The negative order puts this canvas beneath overlay canvases with a higher one.
  engine::RectTransform* rect = CreateCanvas("SimpleCanvas", engine::RenderMode::ScreenSpaceOverlay, -500);
  // Expand scales by the smaller ratio: a 1400 by 2100 screen gives min(2, 3) = 2 and a canvas of
  // 700 by 1050 units, so neither side falls below 700.
  rect->gameObject()->GetComponent<engine::CanvasScaler>()->SetReferenceResolution(engine::Vector2(700.0f, 700.0f));
  return rect;
}

void CanvasConstructor::CreateEventSystemIfNotExist() {
  // A current event system is left untouched, including its settings.
  if (engine::EventSystem::current()) return;
  engine::EventSystem* system = engine::EventSystem::EnsureExists();
  system->gameObject()->SetActive(true);
  system->SetEnabled(true);
}

engine::GameObject* CanvasConstructor::AddObject(const std::string& name, engine::Transform* parent,
                                                 engine::RectTransform*& rect) {
  rect = engine::RectTransform::Create(name, parent);
  return rect->gameObject();
}

engine::GameObject* CanvasConstructor::AddObject(const std::string& name, engine::Transform* parent,
                                                 engine::RectTransform*& rect, engine::Vector4 anchor,
                                                 engine::Rect placement, float pivotX, float pivotY) {
  engine::GameObject* go = AddObject(name, parent, rect);
  Place(rect, anchor, placement, pivotX, pivotY);
  return go;
}

engine::GameObject* CanvasConstructor::AddObject(const std::string& name, engine::Transform* parent,
                                                 engine::Vector4 anchor, engine::Rect placement, float pivotX,
                                                 float pivotY) {
  engine::RectTransform* rect = nullptr;
  return AddObject(name, parent, rect, anchor, placement, pivotX, pivotY);
}

engine::RectTransform* CanvasConstructor::AddHorizontal(engine::Transform* parent) {
  engine::RectTransform* rect = nullptr;
  AddObject("Horizontal", parent, rect);
  auto* group = rect->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  group->SetSpacing(10.0f);
  group->SetPadding(engine::RectOffset{5, 5, 5, 5});
  return rect;
}

engine::RectTransform* CanvasConstructor::AddHorizontal(engine::Transform* parent, float height, float positionY) {
  engine::RectTransform* rect = AddHorizontal(parent);
  // Anchored along the parent's top edge at full width, with the pivot on top, so positionY counts
  // downwards: positionY 40 and height 30 cover 40 to 70 below the edge.
  Place(rect, engine::Vector4(0.0f, 1.0f, 1.0f, 1.0f), engine::Rect(0.0f, -positionY, 0.0f, height), 0.5f, 1.0f);
  return rect;
}

engine::RectTransform* CanvasConstructor::AddVertical(engine::Transform* parent) {
  engine::RectTransform* rect = nullptr;
  AddObject("Vertical", parent, rect);
  rect->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  return rect;
}

engine::Text* CanvasConstructor::AddText(engine::Transform* parent, engine::Vector4 anchor, engine::Rect placement,
                                         float pivotX, float pivotY) {
  engine::RectTransform* rect = nullptr;
  AddObject("Text", parent, rect, anchor, placement, pivotX, pivotY);
  return MakeText(rect);
}

engine::Text* CanvasConstructor::AddText(engine::Transform* parent, engine::Vector2 anchorMin,
                                         engine::Vector2 anchorMax, float height) {
  // Width 0 takes the full anchor span. The height is added to the vertical span: equal y anchors
  // with height 40 give 40, while anchors 0 and 1 in a parent 100 high give 140.
  return AddText(parent, engine::Vector4(anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y),
                 engine::Rect(0.0f, 0.0f, 0.0f, height), 0.5f, 0.5f);
}

engine::Text* CanvasConstructor::AddText(const std::string& label, engine::Transform* parent, float height,
                                         float positionY) {
  // Same top-edge layout as the placed AddHorizontal: rows of height 30 at positionY 0, 30 and 60
  // stack without gaps.
  engine::Text* text = AddText(parent, engine::Vector4(0.0f, 1.0f, 1.0f, 1.0f),
                               engine::Rect(0.0f, -positionY, 0.0f, height), 0.5f, 1.0f);
  text->SetText(label);
  return text;
}

engine::Button* CanvasConstructor::AddButton(engine::Transform* parent, const std::string& label,
                                             engine::Action<> onClick) {
  engine::RectTransform* rect = nullptr;
  engine::GameObject* go = AddObject("Button", parent, rect);
  go->AddComponent<engine::Image>()->SetColor(kControlColor);
  auto* button = go->AddComponent<engine::Button>();
  FillingText(rect, label);
  // An empty action is not subscribed; the button can still be given a handler later.
  if (onClick) button->onClick += std::move(onClick);
  return button;
}

std::shared_ptr<ChangeToggle> CanvasConstructor::AddToggle(engine::Transform* parent, const std::string& label,
                                                           bool isOn, engine::Action<ChangeToggle*, bool> onChange) {
  engine::RectTransform* rect = nullptr;
  engine::GameObject* go = AddObject("Toggle", parent, rect);
  go->AddComponent<engine::Image>()->SetColor(kControlColor);
  auto* toggle = go->AddComponent<engine::Toggle>();

  engine::RectTransform* flagRect = nullptr;
  AddObject("Flag", rect, flagRect);
  flagRect->SetSizeDelta(engine::Vector2(0.0f, 0.0f));
  auto* flag = flagRect->gameObject()->AddComponent<engine::Image>();
  // Keeps the flag from catching the pointer, so that hits land on the toggle's own image.
  flag->SetRaycastTarget(false);
  toggle->SetTargetGraphic(flag);
  engine::Text* text = FillingText(rect, label);

  auto holder = std::make_shared<ChangeToggle>(flag, text, toggle);
  // The order matters: the state is set silently, the holder is then brought in line by a direct
  // OnChange, and the caller's action is subscribed last, so it does not hear of the initial
  // state.
  toggle->SetIsOnWithoutNotify(isOn);
  // The toggle keeps its holder alive; the holder only watches the toggle weakly.
  toggle->onValueChanged += [holder](bool value) { holder->OnChange(value); };
  holder->OnChange(isOn);
  if (onChange) holder->OnChangeEvent += std::move(onChange);
  return holder;
}

// Returns the content, to which the caller adds children; `view` receives the visible frame, whose
// size and position are left to the caller.
engine::RectTransform* CanvasConstructor::AddRectView(engine::Transform* parent, float contentHeight,
                                                      engine::RectTransform*& view) {
  engine::GameObject* go = AddObject("RectView", parent, view);
  view->SetPivot(engine::Vector2(0.5f, 1.0f));
  go->AddComponent<engine::Image>()->SetColor(kRectViewColor);
  // Clips the content to the frame's image; without it rows scrolled out of the frame would still
  // be drawn.
  go->AddComponent<engine::Mask>();
  auto* scroll = go->AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  scroll->SetVertical(true);

  engine::RectTransform* content = nullptr;
  // The content hangs from the top of the view at full width. Its height is fixed here: 900 in a
  // view 300 high leaves 600 to scroll, and adding children does not enlarge it.
  AddObject("Content", view, content, engine::Vector4(0.0f, 1.0f, 1.0f, 1.0f),
            engine::Rect(0.0f, 0.0f, 0.0f, contentHeight), 0.5f, 1.0f);
  scroll->SetContent(content);
  return content;
}

engine::InputField* CanvasConstructor::AddInputField(engine::Transform* parent) {
  engine::RectTransform* rect = nullptr;
  engine::GameObject* go = AddObject("InputField", parent, rect);
  go->AddComponent<engine::Image>();
  auto* field = go->AddComponent<engine::InputField>();
  engine::Text* text = FillingText(rect, "");
  // Typed markup must show as plain characters, not be taken as formatting.
  text->SetSupportRichText(false);
  field->SetTextComponent(text);
  return field;
}

}  // namespace framework
