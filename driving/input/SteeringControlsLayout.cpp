/*
 * Builds the ride's driving controls as a tree of UI elements and wires them to the input
 * components. Place, Cover, Picture and Caption make the bare elements, and TouchButton and
 * ClickButton combine them into held and tapped buttons. Build adds the camera area first, then
 * the pedals, the steering panels and the steering type chooser. Element names matter here, since
 * InputTouch picks the car input by its object's name.
 */
#include "driving/input/SteeringControlsLayout.h"

#include <array>
#include <string>

#include "content/localization/LanguageTextKey.h"
#include "driving/car/Car.h"
#include "driving/input/ControlPictures.h"
#include "driving/input/InputCamera.h"
#include "driving/input/InputTouch.h"
#include "driving/input/SteeringSliderInput.h"
#include "driving/input/SteeringTypeConfirmButton.h"
#include "driving/input/SteeringTypeToggle.h"
#include "driving/input/SteeringTypeToggleItem.h"
#include "driving/input/SteeringWheelInput.h"
#include "driving/ui/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "garage/menu/MenuLayout.h"

namespace driving {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

using namespace garage::anchors;

RectTransform* Place(const char* name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  return garage::MenuLayout::Element(name, parent, {anchor, position, size});
}

// Stretches between two fractions of the parent. With the size delta at zero the element follows
// the parent's size exactly, and the defaults fill it.
RectTransform* Cover(const char* name, RectTransform* parent, Vector2 min = {0.0f, 0.0f}, Vector2 max = {1.0f, 1.0f}) {
  RectTransform* rect = RectTransform::Create(name, parent);
  rect->SetAnchors(min, max);
  rect->SetSizeDelta({0.0f, 0.0f});
  return rect;
}

// A null sprite is allowed; the slider track, the dimmed panel and the type buttons use one and
// set only a colour.
engine::Image* Picture(RectTransform* rect, std::shared_ptr<engine::Sprite> sprite, const Color& color) {
  auto* image = rect->gameObject()->AddComponent<engine::Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  return image;
}

// A label over its parent; key: its text's key in the player's language (none for a sign).
engine::Text* Caption(const char* name, RectTransform* parent, const char* key, const char* text, int size) {
  RectTransform* rect = Cover(name, parent);
  auto* label = rect->gameObject()->AddComponent<engine::Text>();
  label->SetFontSize(size);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
  label->SetText(text);
  // The label lies over its button, so it must not take the touch meant for the button.
  label->SetRaycastTarget(false);
  // Signs such as the handbrake's "P" pass a null key and keep the text given here.
  if (key) label->gameObject()->AddComponent<content::LanguageTextKey>()->text_key = key;
  return label;
}

// A held driving button: its picture, and InputTouch reading its name.
engine::Image* TouchButton(const char* name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                           std::shared_ptr<engine::Sprite> sprite, const Color& color) {
  RectTransform* rect = Place(name, parent, anchor, position, size);
  engine::Image* image = Picture(rect, std::move(sprite), color);
  rect->gameObject()->AddComponent<InputTouch>();
  return image;
}

// The cast is unchecked, so c must sit on an object whose transform is a RectTransform, as those
// from Place do.
RectTransform* Rect(engine::Component* c) { return static_cast<RectTransform*>(c->transform()); }

engine::Button* ClickButton(const char* name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                            std::shared_ptr<engine::Sprite> sprite, const Color& color) {
  RectTransform* rect = Place(name, parent, anchor, position, size);
  Picture(rect, std::move(sprite), color);
  return rect->gameObject()->AddComponent<engine::Button>();
}

void BuildPedalsAndButtons(RectTransform* main, const engine::Ref<UIManager>& manager) {
  engine::Image* gas = TouchButton("Gas", main, kBottomRight, {-50.0f, 40.0f}, {150.0f, 220.0f},
                                   ControlPictures::Pedal(), Color(0.25f, 0.85f, 0.35f, 0.55f));
  Caption("label", gas->rectTransform(), "hud_gas", "GAS", 30);
  engine::Image* brake = TouchButton("Brake", main, kBottomRight, {-220.0f, 40.0f}, {150.0f, 160.0f},
                                     ControlPictures::Pedal(), Color(0.95f, 0.3f, 0.25f, 0.55f));
  Caption("label", brake->rectTransform(), "hud_brake", "BRAKE", 26);
  engine::Image* handbrake = TouchButton("handbrakeButton", main, kBottomRight, {-390.0f, 40.0f}, {120.0f, 120.0f},
                                         ControlPictures::Disc(), Color(1.0f, 1.0f, 1.0f, 0.45f));
  Caption("label", handbrake->rectTransform(), nullptr, "P", 48);
  engine::Image* light = TouchButton("headlightButton", main, kBottomRight, {-390.0f, 180.0f}, {110.0f, 110.0f},
                                     ControlPictures::Disc(), Color(1.0f, 0.92f, 0.5f, 0.45f));
  Caption("label", light->rectTransform(), "hud_horn", "HORN", 22);

  engine::Button* view = ClickButton("cameraButton", main, kTopRight, {-240.0f, -24.0f}, {96.0f, 96.0f},
                                     ControlPictures::Frame(), Color(1.0f, 1.0f, 1.0f, 0.6f));
  Caption("label", Rect(view), "hud_camera", "VIEW", 22);
  // The handler keeps its own Ref and tests it at each click, as the click comes long after this
  // function has returned.
  view->onClick += [manager] {
    if (manager) manager->ChangeCamera(0);
  };
  engine::Button* steering = ClickButton("steeringButton", main, kTopRight, {-130.0f, -24.0f}, {96.0f, 96.0f},
                                         ControlPictures::Wheel(), Color(1.0f, 1.0f, 1.0f, 0.6f));
  steering->onClick += [manager] {
    // -1 is no steering type (those run from 0 to 3); SteeringTypeToggle reads it as nothing
    // chosen yet.
    if (manager) manager->ChangeSteering(-1);
  };
}

void BuildSteeringPanels(RectTransform* main) {
  const Color control(1.0f, 1.0f, 1.0f, 0.5f);
  Cover("gyroSteeringPanel", main)->gameObject()->SetActive(false);

  // The only one of the four panels left active, matching type 1, the buttons.
  RectTransform* touch = Cover("touchSteeringPanel", main);
  TouchButton("Left", touch, kBottomLeft, {40.0f, 40.0f}, {180.0f, 180.0f}, ControlPictures::Arrow(false), control);
  TouchButton("Right", touch, kBottomLeft, {250.0f, 40.0f}, {180.0f, 180.0f}, ControlPictures::Arrow(true), control);

  RectTransform* sliderPanel = Cover("sliderSteeringPanel", main);
  RectTransform* track = Place("SteeringSlider", sliderPanel, kBottomLeft, {40.0f, 60.0f}, {460.0f, 110.0f});
  Picture(track, nullptr, Color(0.0f, 0.0f, 0.0f, 0.35f));
  RectTransform* area = Cover("Handle Slide Area", track, {0.0f, 0.0f}, {1.0f, 1.0f});
  // Takes half the handle's width off each side: 460 - 100 leaves 360 for the handle's centre, so
  // its edges stop at the track's ends.
  area->SetSizeDelta({-100.0f, 0.0f});
  RectTransform* handle = Place("Handle", area, kCentre, {0.0f, 0.0f}, {100.0f, 100.0f});
  // Replaces the anchors and size from Place: the handle now stretches to the area's height and
  // keeps a fixed width of 100.
  handle->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
  handle->SetSizeDelta({100.0f, 0.0f});
  // Touches pass through the picture to the track, whose object carries both the Slider and
  // SteeringSliderInput.
  Picture(handle, ControlPictures::Disc(), control)->SetRaycastTarget(false);
  auto* slider = track->gameObject()->AddComponent<engine::Slider>();
  slider->SetMinValue(-1.0f);
  slider->SetMaxValue(1.0f);
  slider->SetHandleRect(handle);
  slider->SetValueWithoutNotify(0.0f);
  // Added after the Slider, because its Awake looks for one on the same object.
  track->gameObject()->AddComponent<SteeringSliderInput>();
  sliderPanel->gameObject()->SetActive(false);

  RectTransform* wheelPanel = Cover("wheelSteeringPanel", main);
  RectTransform* wheel = Place("SteeringWheel", wheelPanel, kBottomLeft, {40.0f, 40.0f}, {280.0f, 280.0f});
  // Turning about its middle.
  wheel->SetPivot(kCentre);
  // The position now refers to the middle: 40 + 280 / 2 = 180 keeps the wheel's lower left corner
  // 40 in from each side.
  wheel->SetAnchoredPosition({180.0f, 180.0f});
  Picture(wheel, ControlPictures::Wheel(), control);
  wheel->gameObject()->AddComponent<SteeringWheelInput>();
  wheelPanel->gameObject()->SetActive(false);
}

void BuildSteeringTypePanel(RectTransform* hud, UIManager* manager) {
  RectTransform* panel = Cover("SteeringTypePanel", hud);
  Picture(panel, nullptr, Color(0.0f, 0.0f, 0.0f, 0.6f));
  auto* toggle = panel->gameObject()->AddComponent<SteeringTypeToggle>();
  Caption("title", Place("titleArea", panel, {0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 80.0f}), "steer_panel_title",
          "CHOOSE YOUR STEERING", 48);

  struct Type {
    const char* name;
    const char* key;
    const char* text;
    std::shared_ptr<engine::Sprite> icon;
  };
  // The order is the type number. It is stored as the player's choice and indexes the toggle's
  // lists, so moving an entry changes what a saved choice means.
  const std::array<Type, 4> types{{{"steerTilt", "steer_tilt", "TILT", ControlPictures::Disc()},
                                   {"steerButtons", "steer_buttons", "BUTTONS", ControlPictures::Arrow(true)},
                                   {"steerSlider", "steer_slider", "SLIDER", ControlPictures::Pedal()},
                                   {"steerWheel", "steer_wheel", "WHEEL", ControlPictures::Wheel()}}};
  for (std::size_t i = 0; i < types.size(); ++i) {
    // Centres the row with a 250 step: x is -375, -125, 125 and 375, leaving 30 between buttons
    // 220 wide.
    const float x = -375.0f + 250.0f * static_cast<float>(i);
    engine::Button* button = ClickButton(types[i].name, panel, kCentre, {x, 30.0f}, {220.0f, 220.0f}, nullptr,
                                         Color(0.15f, 0.17f, 0.22f, 0.9f));
    RectTransform* rect = Rect(button);
    // The toggle enlarges the chosen button to 1.1, and a central pivot makes it grow evenly on
    // all sides.
    rect->SetPivot(kCentre);
    Picture(Place("icon", rect, kCentre, {0.0f, 20.0f}, {110.0f, 110.0f}), types[i].icon, Color(1, 1, 1, 0.9f))
        ->SetRaycastTarget(false);
    Caption("label", Place("labelArea", rect, {0.5f, 0.0f}, {0.0f, 10.0f}, {210.0f, 50.0f}), types[i].key,
            types[i].text, 28);
    engine::Image* frame = Picture(Cover("selectFrame", rect), ControlPictures::Frame(), Color(1.0f, 0.75f, 0.2f, 1.0f));
    frame->SetRaycastTarget(false);
    frame->gameObject()->SetActive(false);
    auto* item = rect->gameObject()->AddComponent<SteeringTypeToggleItem>();
    item->_selectFrame = frame;
    // Both lists are filled in the same pass, so one index finds the button and the item of the
    // same type.
    toggle->steeringTypeButtons.emplace_back(button);
    toggle->_steeringTypeToggleItems.emplace_back(item);
    const int type = static_cast<int>(i);
    engine::Ref<SteeringTypeToggle> owner(toggle);
    // The type is captured by value, so each button keeps its own number after the loop moves on.
    item->OnButtonPressed += [owner, type](garage::UIButtonBase*) {
      if (owner) owner->SetSteeringType(type);
    };
  }

  engine::Button* confirm = ClickButton("steeringConfirmButton", panel, {0.5f, 0.0f}, {0.0f, 60.0f}, {320.0f, 90.0f},
                                        nullptr, Color(1.0f, 0.6f, 0.1f, 1.0f));
  Caption("label", Rect(confirm), "steer_confirm", "DRIVE", 40);
  confirm->gameObject()->AddComponent<SteeringTypeConfirmButton>()->uIManager = manager;
  // Hidden last, once all its children and handlers are in place.
  panel->gameObject()->SetActive(false);
}

}  // namespace

// hud and main must not be null, as both are used unchecked. A null manager is tolerated: the
// view, steering and confirm buttons test it before use.
void SteeringControlsLayout::Build(RectTransform* hud, RectTransform* main, UIManager* manager) {
  engine::EventSystem::EnsureExists();
  hud->gameObject()->GetOrAddComponent<engine::GraphicRaycaster>();
  // Under everything else of the panel: the area only reads where fingers are.
  RectTransform* area = Cover("InputCamera", main, {0.0f, 0.42f}, {1.0f, 1.0f});
  area->SetAsFirstSibling();
  area->gameObject()->AddComponent<InputCamera>();
  BuildPedalsAndButtons(main, engine::Ref<UIManager>(manager));
  BuildSteeringPanels(main);
  BuildSteeringTypePanel(hud, manager);
}

}  // namespace driving
