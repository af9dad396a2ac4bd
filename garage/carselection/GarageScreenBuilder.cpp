/*
 * Creates the garage's stage, camera rig, garage screen and tuning screen in code and connects
 * them. The builders make objects, store references to them in the handlers and views, and join
 * these with callbacks; a press goes to a handler, and the shown events carry the new car back to
 * the strip, the rent panel and the tuning screen. BuildStage should run before BuildCameraRig,
 * which looks its stage up by name. Callbacks hold engine::Ref and test it, because a button or
 * event can outlast its target.
 */
#include "garage/carselection/GarageScreenBuilder.h"

#include <string>

#include "driving/cars/CarParts.h"
#include "driving/cars/CarResource.h"
#include "driving/hunting/CarHunterMenuInformPanel.h"
#include "economy/catalogue/CarResourceListSO.h"
#include "economy/rent/RentHandler.h"
#include "economy/rent/RentView.h"
#include "engine/core/GameObject.h"
#include "garage/camera/CameraController.h"
#include "garage/camera/MenuCameraManager.h"
#include "garage/camera/OrbitalObjectHandler.h"
#include "garage/camera/OrbitalObjectPoint.h"
#include "garage/camera/SimpleDragInputSender.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "garage/carselection/CarListIndicator.h"
#include "garage/carselection/CarSelectionCanvasCustomAnim.h"
#include "garage/carselection/CarSelectionHandler.h"
#include "garage/carselection/CarSelectionList.h"
#include "garage/carselection/CarSelectionListItem.h"
#include "garage/carselection/CarSelectionNext.h"
#include "garage/carselection/CarSelectionPrevious.h"
#include "garage/carselection/CarSelectionView.h"
#include "garage/carselection/CarTuningView.h"
#include "garage/menu/MenuLayout.h"
#include "garage/menu/MenuManager.h"
#include "garage/tuning/SpecsTuningHandler.h"
#include "garage/tuning/SpecsTuningView.h"
#include "garage/ui/animation/ScreenViewUIAnimListener.h"
#include "garage/ui/animation/UIAnimAppearScale.h"
#include "garage/ui/animation/UIAnimCustomFrameCarSelect.h"
#include "garage/ui/animation/UIAnimation.h"
#include "garage/ui/animation/UIAnimationGroup.h"
#include "garage/ui/widgets/ImageFillAnimation.h"
#include "garage/ui/widgets/SimpleTimer.h"
#include "garage/ui/widgets/SliderFillAnimation.h"
#include "garage/views/CanvasScreenView.h"
#include "garage/views/ScreenViewManager.h"

namespace garage {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

using namespace anchors;

// Shared by the thumbnail, its rim and the strip's spacer; the strip's height and padding are
// matched to it too.
constexpr Vector2 kItemSize{180.0f, 110.0f};

// A button that calls `action` on `target` while the target lives.
template <typename T, typename F>
void OnClick(engine::Button* button, T* target, F action) {
  // The button stores both the reference and a copy of the action, to be run long after the
  // builder has returned. An action must therefore not capture the builder's local variables by
  // reference.
  engine::Ref<T> ref(target);
  button->onClick.Add([ref, action] {
    if (ref) action(*ref);
  });
}

// ---- the garage view ----

// A thumbnail of the strip: the car's colour, its name, and the frame that highlights
// the shown car.
CarSelectionListItem* MakeListItem(Transform* parent) {
  // The strip calls this once for each car. The item is made without a car; CarSelectionList::Init
  // then sets its resource, its colour and its name.
  RectTransform* rect = RectTransform::Create("CarSelectionListItem", parent);
  rect->SetSizeDelta(kItemSize);
  GameObject* go = rect->gameObject();
  // The clear image covers the whole item while the pictures on top of it take no raycasts, so a
  // press on them reaches the item's own button.
  go->AddComponent<engine::Image>()->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
  go->AddComponent<engine::Button>();

  // The highlight shows as a light rim round the thumbnail's face.
  engine::Image* selectedBg = MenuLayout::Picture("SelectedBackground", rect, {kCentre, Vector2::Zero(), kItemSize},
                                                  Color(1.0f, 1.0f, 1.0f, 0.0f));
  selectedBg->SetRaycastTarget(false);
  // The face is 168 by 98, which leaves 6 units of the 180 by 110 rim uncovered on each side.
  engine::Image* face = MenuLayout::Picture("Face", rect, {kCentre, Vector2::Zero(), kItemSize - Vector2(12.0f, 12.0f)},
                                            MenuLayout::kButton);
  face->SetRaycastTarget(false);
  engine::Image* swatch =
      MenuLayout::Picture("Swatch", rect, {kCentre, {0.0f, 14.0f}, {150.0f, 50.0f}}, MenuLayout::kText);
  swatch->SetRaycastTarget(false);
  // Left empty here, because the name is known only when Init gives the item its car.
  engine::Text* name = MenuLayout::Label("CarName", rect, {kBottom, {0.0f, 10.0f}, {160.0f, 34.0f}}, "", "", 26);

  auto* item = go->AddComponent<CarSelectionListItem>();
  item->_imageMain = swatch;
  item->_textName = name;
  item->_imageBGSelected = selectedBg;
  item->_imageBGDeselected = face;

  auto* frame = go->AddComponent<UIAnimCustomFrameCarSelect>();
  frame->_imageSelectedBG = selectedBg;
  // Each entry points at the fields of the frame that belong to its corner, so one loop can fill
  // in all four. The pointers are used only during this call.
  struct CornerPlace {
    const char* name;
    Vector2 anchor;
    Vector2 inward;
    engine::Ref<engine::Image>* image;
    Vector2* shown;
    Vector2* hidden;
  };
  const CornerPlace corners[] = {
      {"CornerLT", {0.0f, 1.0f}, {1.0f, -1.0f}, &frame->_imageLT, &frame->_LTShownPos, &frame->_LTHiddenPos},
      {"CornerRT", {1.0f, 1.0f}, {-1.0f, -1.0f}, &frame->_imageRT, &frame->_RTShownPos, &frame->_RTHiddenPos},
      {"CornerLB", {0.0f, 0.0f}, {1.0f, 1.0f}, &frame->_imageLB, &frame->_LBShownPos, &frame->_LBHiddenPos},
      {"CornerRB", {1.0f, 0.0f}, {-1.0f, 1.0f}, &frame->_imageRB, &frame->_RBShownPos, &frame->_RBHiddenPos},
  };
  // The inward direction is scaled to get both places. For the top left corner it is (1, -1), so
  // the mark rests at (4, -4) inside the item when shown and at (-14, 14) outside it when hidden.
  for (const CornerPlace& c : corners) {
    engine::Image* mark = MenuLayout::Picture(c.name, rect, {c.anchor, Vector2::Zero(), {22.0f, 22.0f}}, MenuLayout::kAccent);
    mark->SetRaycastTarget(false);
    *c.image = mark;
    *c.shown = c.inward * 4.0f;
    *c.hidden = c.inward * -14.0f;
  }
  item->_uIAnimCustomFrameCarSelect = frame;

  // The list's Init takes this animation through Animation() and adds it to the strip's group. An
  // item without it would be left out of the group.
  auto* appear = go->AddComponent<UIAnimAppearScale>();
  appear->_duration = 0.5f;
  auto* animation = go->AddComponent<UIAnimation>();
  animation->AddAnimation(appear, false, 0.0f);
  item->_uIAnimation = animation;
  return item;
}

// The strip of thumbnails with its own previous and next buttons at its ends.
CarSelectionList* BuildStrip(Transform* root, CarSelectionHandler* handler, ScreenView* garage) {
  // The strip is 1500 wide and the centred viewport 1240, which leaves 130 at each end for the
  // 110-wide step buttons.
  RectTransform* strip = MenuLayout::Element("CarList", root, {kBottom, {0.0f, 24.0f}, {1500.0f, 140.0f}});
  engine::Image* viewportImage =
      MenuLayout::Picture("Viewport", strip, {kCentre, Vector2::Zero(), {1240.0f, 130.0f}}, MenuLayout::kPanel);
  // Cuts off the thumbnails that lie outside the viewport, while the panel picture itself stays
  // visible as their background.
  viewportImage->gameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(true);
  RectTransform* viewport = viewportImage->rectTransform();

  RectTransform* content = RectTransform::Create("Content", viewport);
  // Both anchors lie on the viewport's left edge and span its full height, and the pivot is on the
  // left as well, so the content grows to the right as cars are added.
  content->SetAnchorMin({0.0f, 0.0f});
  content->SetAnchorMax({0.0f, 1.0f});
  content->SetPivot({0.0f, 0.5f});
  content->SetSizeDelta({0.0f, 0.0f});
  auto* row = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->SetSpacing(16.0f);
  // Two paddings of 10 and an item of 110 add up to the viewport's height of 130.
  row->SetPadding({16, 16, 10, 10});
  row->SetChildAlignment(engine::TextAnchor::MiddleLeft);
  // With control and forced expansion off, the row only places the items, and they keep the size
  // MakeListItem gave them.
  row->SetChildControlWidth(false);
  row->SetChildControlHeight(false);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  // The width follows the laid out items. It starts at 0, so without the fitter the scroll view
  // would have no width to scroll over.
  content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::FitMode::PreferredSize);
  // One unit wide, but with the row's spacing it adds 17 units behind the last car. Init moves it
  // to the end again after adding items.
  RectTransform* stub = RectTransform::Create("STUB_last", content);
  stub->SetSizeDelta({1.0f, kItemSize.y});

  auto* scroll = strip->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetViewport(viewport);
  scroll->SetContent(content);
  scroll->SetHorizontal(true);
  scroll->SetVertical(false);

  // Init adds the items' animations to this group, and the listener below ties the same group to
  // the garage view.
  auto* group = strip->gameObject()->AddComponent<UIAnimationGroup>();
  auto* list = strip->gameObject()->AddComponent<CarSelectionList>();
  // A plain function is enough as the template, since the parent it needs is passed in by Init.
  list->_srcCarSelectionListItem = &MakeListItem;
  list->_parent = content;
  list->_carSelectionHandler = handler;
  list->_uIAnimationGroup = group;
  list->_scrollRect = scroll;
  list->_STUB_last = stub;
  auto* listener = strip->gameObject()->AddComponent<ScreenViewUIAnimListener>();
  listener->_screenView = garage;
  listener->_animGroup = group;

  GameObject* previous =
      MenuLayout::MakeButton("CarSelectionPrevious", strip, {kLeft, {0.0f, 0.0f}, {110.0f, 110.0f}}, "", "<")
          ->gameObject();
  // These end buttons step the list itself, which highlights an item and then tells the handler.
  // The large side buttons of the garage view go to the handler directly.
  previous->AddComponent<CarSelectionPrevious>()->_carSelectionList = list;
  GameObject* next =
      MenuLayout::MakeButton("CarSelectionNext", strip, {kRight, {0.0f, 0.0f}, {110.0f, 110.0f}}, "", ">")
          ->gameObject();
  next->AddComponent<CarSelectionNext>()->_carSelectionList = list;
  return list;
}

// The rent panel of the shown car: the offer, the days, the price and the time left.
economy::RentHandler* BuildRentPanel(Transform* root, CarSelectionHandler* handler, CarSelectionView* onHolder) {
  // The panel stays on; its holder shows while the shown car is for rent.
  RectTransform* panel = MenuLayout::Element("RentPanel", root, {kBottomLeft, {60.0f, 200.0f}, {520.0f, 240.0f}});
  // The button, the time left and the options all sit in the holder's bottom left corner and
  // overlap, so what the player sees depends on which of them are active.
  RectTransform* holder = MenuLayout::Stretch("RentHolder", panel);
  engine::Button* show =
      MenuLayout::MakeButton("RentButton", holder, {kBottomLeft, Vector2::Zero(), {300.0f, 90.0f}}, "garage_rent_btn", "Rent");

  engine::Image* timeLeft =
      MenuLayout::Picture("RentTimeLeft", holder, {kBottomLeft, Vector2::Zero(), {420.0f, 90.0f}}, MenuLayout::kPanel);
  engine::Text* timeLeftText = MenuLayout::Label("RentTimeLeftText", timeLeft->transform(),
                                                 {kCentre, Vector2::Zero(), {400.0f, 80.0f}}, "", "", 36);

  engine::Image* options =
      MenuLayout::Picture("RentOptions", holder, {kBottomLeft, {0.0f, 0.0f}, {520.0f, 240.0f}}, MenuLayout::kDialog);
  // Lets the view treat the whole options box as one group, along with switching the object on and
  // off.
  auto* optionsGroup = options->gameObject()->AddComponent<engine::CanvasGroup>();
  Transform* box = options->transform();
  engine::Button* fewer =
      MenuLayout::MakeButton("RentFewerDays", box, {kTopLeft, {20.0f, -20.0f}, {90.0f, 90.0f}}, "", "-");
  engine::Text* days = MenuLayout::Label("RentDaysText", box, {{0.5f, 1.0f}, {0.0f, -20.0f}, {200.0f, 90.0f}}, "", "1", 48);
  engine::Button* more =
      MenuLayout::MakeButton("RentMoreDays", box, {{1.0f, 1.0f}, {-20.0f, -20.0f}, {90.0f, 90.0f}}, "", "+");
  engine::Button* confirm = MenuLayout::MakeButton("RentConfirmButton", box, {kBottomLeft, {20.0f, 20.0f}, {300.0f, 90.0f}},
                                                   "garage_rent_btn", "Rent", true);
  engine::Text* price = MenuLayout::Label("RentPriceText", box, {kBottomRight, {-20.0f, 20.0f}, {170.0f, 90.0f}}, "", "0",
                                          40, engine::TextAnchor::MiddleRight, MenuLayout::kAccent);
  engine::Button* close =
      MenuLayout::MakeButton("RentCloseButton", box, {{1.0f, 1.0f}, {40.0f, 40.0f}, {70.0f, 70.0f}}, "", "x");

  // The view and the handler sit on the panel and not on the holder, so that switching the holder
  // off does not switch them off with it.
  auto* view = panel->gameObject()->AddComponent<economy::RentView>();
  view->m_holder = holder->gameObject();
  view->m_timeLeftHolder = timeLeft->gameObject();
  view->m_optionsHolder = options->gameObject();
  view->m_optionsHolderGroup = optionsGroup;
  view->m_daysCountText = days;
  view->m_priceText = price;
  // The day and show buttons are handed over as objects, for the view to show or hide; their
  // clicks are connected separately below.
  view->m_increaseButton = more->gameObject();
  view->m_decreaseButton = fewer->gameObject();
  view->m_showButton = show->gameObject();
  view->m_hideButton = close->gameObject();
  auto* timer = timeLeft->gameObject()->AddComponent<SimpleTimer>();
  timer->m_timeLeftText = timeLeftText;
  auto* rent = panel->gameObject()->AddComponent<economy::RentHandler>();
  rent->m_view = view;
  rent->m_timer = timer;
  rent->m_type = economy::RentType::Cars;
  // All three start hidden. They are left to the rent view and handler, which get their first
  // update when a car is put on the holder.
  timeLeft->gameObject()->SetActive(false);
  options->gameObject()->SetActive(false);
  holder->gameObject()->SetActive(false);

  // Opening and closing the options changes only the view; no rent is started by it.
  OnClick(show, view, [](economy::RentView& v) { v.SetOptionsHolderState(true); });
  OnClick(close, view, [](economy::RentView& v) { v.SetOptionsHolderState(false); });
  // The buttons only ask for one day more or fewer. No limit is applied here, so the range of days
  // is up to the handler.
  OnClick(more, rent, [](economy::RentHandler& r) { r.AddDays(1); });
  OnClick(fewer, rent, [](economy::RentHandler& r) { r.AddDays(-1); });
  // OnClick guards the rent handler only, so the car handler used inside the action needs a
  // reference of its own.
  engine::Ref<CarSelectionHandler> cars(handler);
  OnClick(confirm, rent, [cars](economy::RentHandler& r) {
    // A rented car is usable at once.
    if (r.TryRent() && cars) cars->UpdateView();
  });
  // The offer follows the car on the holder, shown again after every change of it.
  engine::Ref<economy::RentHandler> rentRef(rent);
  // This listens to the view's event and so gets the instance on the holder. A null car is passed
  // on as a null config.
  onHolder->m_shown += [rentRef](PreviewCar* car) {
    if (rentRef) rentRef->UpdateView(car ? &car->config() : nullptr);
  };
  return rent;
}

}  // namespace

void GarageScreenBuilder::BuildStage(Transform* carHolder) {
  // The cars face the cameras, turned a little to show their flank.
  carHolder->SetEulerAngles({0.0f, 155.0f, 0.0f});
  // Made beside the holder and not under it, so the holder's turn of 155 degrees does not turn the
  // floor, turntable and lamps. BuildCameraRig finds the object by this name, so both places have
  // to change together.
  Transform* stage = GameObject::Create("GarageStage", carHolder->Parent())->transform();
  GameObject* floor = GameObject::Create("Floor", stage);
  driving::carparts::Draw(floor, engine::Primitives::Plane(40.0f, 40.0f, 1),
                          driving::carparts::MakeMaterial("Lit", Color(0.16f, 0.17f, 0.2f, 1.0f)));
  GameObject* turntable = GameObject::Create("Turntable", stage);
  // The lift is half of the cylinder's height of 0.04, so a disc centred on its origin rests on
  // the floor instead of sinking into it.
  turntable->transform()->SetLocalPosition({0.0f, 0.02f, 0.0f});
  driving::carparts::Draw(turntable, engine::Primitives::Cylinder(3.2f, 0.04f, 64),
                          driving::carparts::MakeMaterial("Lit", Color(0.3f, 0.32f, 0.36f, 1.0f)));
  struct Lamp {
    Vector3 position;
    Color colour;
    float intensity;
  };
  // Two lamps on opposite sides of the car: a warm one at 2.2, and a cooler, weaker one at 1.4
  // that softens the shadows of the first.
  const Lamp lamps[] = {{{3.5f, 6.0f, -3.0f}, Color(1.0f, 0.96f, 0.9f, 1.0f), 2.2f},
                        {{-4.0f, 5.0f, 3.0f}, Color(0.75f, 0.85f, 1.0f, 1.0f), 1.4f}};
  for (const Lamp& lamp : lamps) {
    GameObject* go = GameObject::Create("StageLight", stage);
    // The position has to be set before LookAt, because the direction is worked out from where the
    // lamp stands.
    go->transform()->SetPosition(lamp.position);
    go->transform()->LookAt(Vector3(0.0f, 0.5f, 0.0f));
    auto* light = go->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Spot);
    light->SetColor(lamp.colour);
    light->SetIntensity(lamp.intensity);
    // The first lamp is about 7.2 units from the point it looks at, the root of 12.25 + 30.25 + 9,
    // and the second about 6.7, so the car lies well within the range.
    light->SetRange(16.0f);
    light->SetSpotAngle(55.0f);
  }
}

void GarageScreenBuilder::BuildCameraRig(MenuCameraManager* manager, Transform* camera, ScreenViewManager* views,
                                         ScreenView* garage) {
  manager->m_cameraController = camera->gameObject()->AddComponent<CameraController>();
  manager->m_screenViewManager = views;
  manager->m_targetOrbital = 55.0f;
  // The garage view is the only one listed, and the drag callback below asks the manager for
  // permission before it orbits. Another view that should allow orbiting has to be added here.
  manager->m_allowedOrbitalModeViews = {engine::Ref<ScreenView>(garage)};

  // The car's middle, and how the camera orbits it: a little above, at the distance of
  // the garage view, never under the floor.
  GameObject* stage = GameObject::Find("GarageStage");
  // Without a stage the target is made with no parent. It is then placed by SetPosition in either
  // case.
  GameObject* target = GameObject::Create("OrbitTarget", stage ? stage->transform() : nullptr);
  target->transform()->SetPosition({0.0f, 0.6f, 0.0f});
  auto* point = target->AddComponent<OrbitalObjectPoint>();
  // Each field set below has its flag in this mask; keep the two in step when a setting is added
  // or dropped.
  point->m_overrides = OrbitalObjectPoint::TargetOffset | OrbitalObjectPoint::ClampAngles | OrbitalObjectPoint::MinAngles |
                       OrbitalObjectPoint::MaxAngles | OrbitalObjectPoint::LocalAngularOffset;
  point->m_targetOffset = 6.6f;
  point->m_clampAngles = true;
  // Pitch runs from 2 to 40 degrees. At a distance of 6.6 the lowest pitch puts the camera about
  // 0.6 + 6.6 * sin(2°) = 0.83 above the floor. Yaw from -181 to 181 covers the full circle, and
  // the starting offset of 12 and -34 lies within both ranges.
  point->m_minAngles = {2.0f, -181.0f, 0.0f};
  point->m_maxAngles = {40.0f, 181.0f, 0.0f};
  point->m_localAngularOffset = {12.0f, -34.0f, 0.0f};

  OrbitalObjectHandler* rig = manager->OrbitalObject();
  // The same transform takes both the position and the rotation, so the rig moves the camera
  // directly, with no arm in between.
  rig->SetPositionHolder(camera);
  rig->SetRotationHolder(camera);
  rig->SetOrbitingMode(OrbitingMode::DoublyLerped);
  rig->SetTarget(target->transform());
  // Off until the first permitted drag, so that the rig does not hold the camera before then.
  rig->SetEnabled(false);

  // The garage view goes back to its own orbit whenever it shows (the interior moves
  // the rig to the seat).
  engine::Ref<OrbitalObjectHandler> rigRef(rig);
  engine::Ref<Transform> targetRef(target->transform());
  garage->showing += [rigRef, targetRef] {
    if (rigRef && targetRef) rigRef->SetTarget(targetRef.Get());
  };

  // A drag where orbiting is allowed switches it on and turns the camera.
  auto* drag = GameObject::Create("DragInput", manager->transform()->Parent())->AddComponent<SimpleDragInputSender>();
  // Turns the vertical direction round and drops z: a drag of (10, 4, 2) arrives as (10, -4, 0).
  // As a zero vector is not sent, movement in z alone raises no event.
  drag->m_inputScale = {1.0f, -1.0f, 0.0f};
  engine::Ref<MenuCameraManager> managerRef(manager);
  drag->m_dragDelta += [managerRef](Vector3 delta) {
    MenuCameraManager* m = managerRef.Get();
    // Tested before anything is switched on, or a drag on another view would start the orbit
    // there.
    if (!m || !m->IsOrbitalMovementAllowed()) return;
    // Enabled before the input is handed over, so the movement that starts the orbit also counts
    // as its first turn.
    m->EnableOrbitalMovement();
    if (OrbitalObjectHandler* orbit = m->OrbitalObject()) orbit->HandleInput(delta);
  };
}

void GarageScreenBuilder::BuildGarageView(CanvasScreenView* garage, CanvasScreenView* tuning, ScreenView* next,
                                          CarSelectionHandler* handler, CarSelectionView* view, MenuManager* menu) {
  Transform* root = garage->transform();
  // The handler gets its view and car lists here and its timer, dots and strip further down, so it
  // is fully connected only when this method returns.
  handler->m_view = view;
  handler->_firstPlayCarList = economy::CarResourceListSO::Load("CarLists/FirstPlay");
  handler->_defaultCarList = economy::CarResourceListSO::Load("CarLists/Default");

  engine::Button* previous =
      MenuLayout::MakeButton("PreviousButton", root, {kLeft, {60.0f, 60.0f}, {120.0f, 180.0f}}, "", "<");
  engine::Button* nextCar = MenuLayout::MakeButton("NextButton", root, {kRight, {-60.0f, 60.0f}, {120.0f, 180.0f}}, "", ">");
  // The step is relative, -1 or 1; what happens at the ends of the list is left to the handler.
  OnClick(previous, handler, [](CarSelectionHandler& h) { h.MoveSelection(-1); });
  OnClick(nextCar, handler, [](CarSelectionHandler& h) { h.MoveSelection(1); });

  // Select, Buy and Watch ad share this one place and would cover each other, so the code that
  // updates the view has to choose which of them is active.
  const MenuLayout::Place action{kBottomRight, {-60.0f, 200.0f}, {380.0f, 110.0f}};
  engine::Button* select = MenuLayout::MakeButton("SelectButton", root, action, "garage_select_btn", "Select", true);
  engine::Button* tune = MenuLayout::MakeButton("TuneButton", root, {kBottomRight, {-460.0f, 200.0f}, {300.0f, 110.0f}},
                                                "garage_tune_btn", "Tune");
  engine::Button* buy = MenuLayout::MakeButton("BuyButton", root, action, "garage_buy_btn", "Buy", true);
  // The caption is found by its child name "Label", so this line depends on how MakeButton names
  // it. It moves 70 to the left to make room for the price at the right edge.
  buy->transform()->Find("Label")->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({-70.0f, 0.0f});
  engine::Text* buyPrice = MenuLayout::Label("BuyPriceText", buy->transform(), {kRight, {-20.0f, 0.0f}, {180.0f, 90.0f}},
                                             "", "", 44, engine::TextAnchor::MiddleRight, MenuLayout::kAccentText);
  engine::Button* watchAd = MenuLayout::MakeButton("WatchAdButton", root, action, "garage_watch_ad_btn", "Watch ad");
  engine::Image* adImage = MenuLayout::Picture("AdImage", watchAd->transform(), {kLeft, {20.0f, 0.0f}, {64.0f, 64.0f}},
                                               MenuLayout::kAccent);
  adImage->SetRaycastTarget(false);
  engine::Text* adCount = MenuLayout::Label("AdCountText", watchAd->transform(), {kRight, {-16.0f, 0.0f}, {110.0f, 80.0f}},
                                            "", "", 40, engine::TextAnchor::MiddleRight, MenuLayout::kAccent);
  // The button below starts at 200 and is 110 high, so placing the timer at 320 leaves a gap of 10
  // above it.
  engine::Image* timerPanel =
      MenuLayout::Picture("AdTimer", root, {kBottomRight, {-60.0f, 320.0f}, {380.0f, 60.0f}}, MenuLayout::kPanel);
  engine::Text* timerText =
      MenuLayout::Label("AdTimerText", timerPanel->transform(), {kCentre, Vector2::Zero(), {360.0f, 56.0f}}, "", "", 34);
  auto* timer = timerPanel->gameObject()->AddComponent<SimpleTimer>();
  timer->m_timeLeftText = timerText;
  // The timer receives mm\:ss, in which the backslash marks the colon as plain text in the format.
  timer->m_timeFormat = "mm\\:ss";
  timerPanel->gameObject()->SetActive(false);
  engine::Button* show =
      MenuLayout::MakeButton("ShowButton", root, {kBottom, {0.0f, 200.0f}, {320.0f, 100.0f}}, "garage_show_btn", "Reveal");
  engine::Image* loading =
      MenuLayout::Picture("LoadingImage", root, {kCentre, {0.0f, 0.0f}, {120.0f, 120.0f}}, MenuLayout::kAccent);
  loading->SetRaycastTarget(false);
  // Alpha starts at 0 to match the hidden state. CarSelectionView::SetLoadingImageState derives
  // its fade time from the alpha, so the first fade in takes the full duration.
  loading->SetColor(Color(MenuLayout::kAccent.r, MenuLayout::kAccent.g, MenuLayout::kAccent.b, 0.0f));
  loading->gameObject()->SetActive(false);

  engine::Image* hunt =
      MenuLayout::Picture("HuntPanel", root, {kTopLeft, {60.0f, -160.0f}, {320.0f, 90.0f}}, MenuLayout::kPanel);
  MenuLayout::Label("HuntKeysLabel", hunt->transform(), {kLeft, {16.0f, 0.0f}, {170.0f, 80.0f}}, "garage_hunt_keys",
                    "Keys", 36, engine::TextAnchor::MiddleLeft);
  engine::Text* huntKeys = MenuLayout::Label("HuntKeysText", hunt->transform(), {kRight, {-16.0f, 0.0f}, {130.0f, 80.0f}},
                                             "", "", 40, engine::TextAnchor::MiddleRight, MenuLayout::kAccent);
  // The component sits on the panel object itself, which is the object SetHunterInfoEnable
  // switches on and off.
  auto* huntPanel = hunt->gameObject()->AddComponent<driving::CarHunterMenuInformPanel>();
  huntPanel->_textCount = huntKeys;
  hunt->gameObject()->SetActive(false);

  // The view's setters skip a reference that is not assigned, so a widget forgotten here gives no
  // error and simply stays as it was built.
  view->m_previousButton = previous;
  view->m_nextButton = nextCar;
  view->m_selectButton = select;
  view->m_showButton = show;
  view->m_tuneButton = tune;
  view->m_freeButton = watchAd;
  view->m_buyButton = buy;
  view->m_freeImage = adImage;
  view->m_loadingImage = loading;
  view->m_rewardAwailableColor = MenuLayout::kAccent;
  view->m_rewardUnawailableColor = Color(0.45f, 0.45f, 0.5f, 1.0f);
  view->m_buyPriceText = buyPrice;
  view->m_rewardedCountText = adCount;
  view->m_hunterMenuInformPanel = huntPanel;
  handler->m_timer = timer;

  // The dots, one per offered car, springing in when the garage shows.
  RectTransform* dots = MenuLayout::Element("CarDots", root, {kBottom, {0.0f, 176.0f}, {700.0f, 40.0f}});
  auto* dotRow = dots->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  // The entrance swells a dot to twice its width of 18, which is 9 more on each side, so a gap of
  // 18 just holds two swollen neighbours before any overshoot.
  dotRow->SetSpacing(18.0f);
  dotRow->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  dotRow->SetChildControlWidth(false);
  dotRow->SetChildControlHeight(false);
  dotRow->SetChildForceExpandWidth(false);
  dotRow->SetChildForceExpandHeight(false);
  // Kept under the root, outside the row, so it takes up no place among the dots.
  // CarListIndicator::Init only reads its look and size, and switches each dot it makes on by
  // itself.
  engine::Image* dotTemplate = MenuLayout::Picture("DotTemplate", root, {kBottom, Vector2::Zero(), {18.0f, 18.0f}}, MenuLayout::kText);
  dotTemplate->gameObject()->SetActive(false);
  auto* indicator = dots->gameObject()->AddComponent<CarListIndicator>();
  indicator->m_indicatorTemplate = dotTemplate;
  indicator->contentRoot = dots;
  handler->m_carListIndicator = indicator;
  auto* entrance = dots->gameObject()->AddComponent<CarSelectionCanvasCustomAnim>();
  entrance->m_carListIndicator = indicator;
  engine::Ref<CarSelectionCanvasCustomAnim> entranceRef(entrance);
  // Showing the view again during the entrance is allowed for, as Animate stops the running
  // routine first.
  garage->shown += [entranceRef] {
    if (entranceRef) entranceRef->Animate();
  };

  CarSelectionList* strip = BuildStrip(root, handler, garage);
  handler->_carSelectionList = strip;
  engine::Ref<CarSelectionList> stripRef(strip);
  // This does not loop back: FollowShownCar only changes the highlight and the scroll and does not
  // ask the handler to move. A press in the strip and a step by the side buttons can therefore
  // share this event.
  handler->m_shown += [stripRef](PreviewCar* car) {
    if (stripRef) stripRef->FollowShownCar(car);
  };
  // The result is not needed here, since the panel keeps itself up to date through the view's
  // shown event.
  BuildRentPanel(root, handler, view);

  engine::Ref<MenuManager> manager(menu);
  engine::Ref<ScreenView> tuningView(tuning);
  // The handler serves only as the lifetime guard that OnClick needs; the action itself works on
  // the manager.
  OnClick(tune, handler, [manager, tuningView](CarSelectionHandler&) {
    if (manager) manager->EnterView(tuningView.Get());
  });
  engine::Ref<ScreenView> nextView(next);
  OnClick(select, handler, [manager, nextView](CarSelectionHandler& h) {
    // The selection is tried first, and the menu moves on only if it succeeded. With no next view
    // the car is still selected, but the screen stays.
    if (h.TrySelectCurrentCar() && manager && nextView) manager->EnterViewIfSingleplayer(nextView.Get());
  });
  OnClick(buy, handler, [](CarSelectionHandler& h) { h.TryPurchaseCurrentCarVoid(); });
  OnClick(watchAd, handler, [](CarSelectionHandler& h) { h.TryShowRewarded(); });
}

namespace {

// Carries the animated parts of one row from Row to the fields of SpecsTuningView. The pointers
// are not owning; the components belong to their game objects.
struct SpecRow {
  ImageFillAnimation* base;
  ImageFillAnimation* tuned;
  SliderFillAnimation* slider;
};

ImageFillAnimation* Bar(const char* name, Transform* parent, float y, const Color& colour) {
  engine::Image* image = MenuLayout::Picture(name, parent, {kLeft, {0.0f, y}, {560.0f, 18.0f}}, colour);
  image->SetType(engine::ImageType::Filled);
  image->SetFillMethod(engine::FillMethod::Horizontal);
  image->SetFillOrigin(0);
  // Starts empty, so a bar shows nothing until its animation is given a value.
  image->SetFillAmount(0.0f);
  image->SetRaycastTarget(false);
  auto* bar = image->gameObject()->AddComponent<ImageFillAnimation>();
  bar->m_image = image;
  return bar;
}

SpecRow Row(const char* name, Transform* panel, float y, const std::string& key, const std::string& caption) {
  RectTransform* row = MenuLayout::Element(name, panel, {{0.5f, 1.0f}, {0.0f, y}, {600.0f, 150.0f}});
  MenuLayout::Label("Label", row, {kTopLeft, {0.0f, 0.0f}, {560.0f, 46.0f}}, key, caption, 36,
                    engine::TextAnchor::MiddleLeft);
  MenuLayout::Picture("Track", row, {kLeft, {0.0f, 6.0f}, {560.0f, 18.0f}}, Color(0.0f, 0.0f, 0.0f, 0.5f))
      ->SetRaycastTarget(false);
  SpecRow r{};
  // The tuned bar is made first, at the same place and size, so the base bar is drawn over it and
  // only the gain shows in the accent colour. With a base of 0.6 and a tuned value of 0.8, that is
  // the stretch from 336 to 448 of the 560 units.
  r.tuned = Bar("TunedBar", row, 6.0f, MenuLayout::kAccent);
  r.base = Bar("BaseBar", row, 6.0f, MenuLayout::kText);
  engine::Slider* slider = MenuLayout::MakeSlider("Slider", row, {{0.0f, 0.0f}, {0.0f, 10.0f}, {560.0f, 30.0f}});
  // The value is used as a step index, hence whole numbers. With both limits at 0 the slider
  // cannot move until it is given a range.
  slider->SetWholeNumbers(true);
  slider->SetMinValue(0.0f);
  slider->SetMaxValue(0.0f);
  auto* fill = slider->gameObject()->AddComponent<SliderFillAnimation>();
  fill->m_slider = slider;
  r.slider = fill;
  return r;
}

}  // namespace

void GarageScreenBuilder::BuildTuningView(CanvasScreenView* tuning, CarSelectionView* view) {
  Transform* root = tuning->transform();
  engine::Image* panel =
      MenuLayout::Picture("Specs", root, {kLeft, {60.0f, -30.0f}, {680.0f, 840.0f}}, MenuLayout::kPanel);
  Transform* p = panel->transform();
  // The rows are 150 high and follow each other at steps of 150. The last one ends 624 below the
  // panel's top, which leaves 216 of the 840 for the buttons.
  const SpecRow power = Row("PowerRow", p, -24.0f, "garage_spec_power", "Engine power");
  const SpecRow brakes = Row("BrakesRow", p, -174.0f, "garage_spec_brakes", "Brakes");
  const SpecRow speed = Row("SpeedRow", p, -324.0f, "garage_spec_speed", "Top speed");
  const SpecRow handling = Row("HandlingRow", p, -474.0f, "garage_spec_handling", "Handling");

  engine::Button* apply = MenuLayout::MakeButton("ApplyButton", p, {kBottomRight, {-30.0f, 30.0f}, {360.0f, 100.0f}},
                                                 "garage_apply_btn", "Apply", true);
  // Moves the caption aside for the price, as on the garage view's buy button, and depends on the
  // same child name.
  apply->transform()->Find("Label")->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({-60.0f, 0.0f});
  engine::Text* price = MenuLayout::Label("PriceText", apply->transform(), {kRight, {-20.0f, 0.0f}, {160.0f, 80.0f}}, "",
                                          "", 40, engine::TextAnchor::MiddleRight, MenuLayout::kAccentText);
  engine::Button* undo = MenuLayout::MakeButton("UndoButton", p, {kBottomLeft, {30.0f, 30.0f}, {220.0f, 100.0f}},
                                                "garage_undo_btn", "Undo");

  GameObject* screen = panel->gameObject();
  auto* specsView = screen->AddComponent<SpecsTuningView>();
  // The view needs the base and the tuned bar of each row in matching fields; a swapped pair would
  // compile without complaint, because both have the same type.
  specsView->m_basePowerImage = power.base;
  specsView->m_tunedPowerImage = power.tuned;
  specsView->m_baseBrakeForceImage = brakes.base;
  specsView->m_tunedBrakeForceImage = brakes.tuned;
  specsView->m_baseMaxSpeedImage = speed.base;
  specsView->m_tunedMaxSpeedImage = speed.tuned;
  specsView->m_baseHandlingImage = handling.base;
  specsView->m_tunedHandlingImage = handling.tuned;
  specsView->m_powerSlider = power.slider;
  specsView->m_brakeForceSlider = brakes.slider;
  specsView->m_maxSpeedSlider = speed.slider;
  specsView->m_handlingSlider = handling.slider;
  specsView->m_applyButton = apply->gameObject();
  specsView->m_priceText = price;
  // Hidden at first; the view holds the object in m_applyButton and so can bring it back.
  apply->gameObject()->SetActive(false);
  auto* specs = screen->AddComponent<SpecsTuningHandler>();
  specs->m_view = specsView;
  tuning->gameObject()->AddComponent<CarTuningView>();

  engine::Ref<SpecsTuningHandler> ref(specs);
  // One wrapper serves all four sliders, with the setter passed as a member pointer. The slider
  // pointer is used only while connecting and is not captured.
  auto bind = [ref](SliderFillAnimation* slider, void (SpecsTuningHandler::*set)(float)) {
    slider->slider()->onValueChanged.Add([ref, set](float value) {
      // The brackets round the member access are needed, because a call binds more tightly than
      // ->*.
      if (ref) (ref.Get()->*set)(value);
    });
  };
  bind(power.slider, &SpecsTuningHandler::SetPowerIndex);
  bind(brakes.slider, &SpecsTuningHandler::SetBrakesIndex);
  bind(speed.slider, &SpecsTuningHandler::SetMaxSpeedIndex);
  bind(handling.slider, &SpecsTuningHandler::SetHandlingIndex);
  OnClick(apply, specs, [](SpecsTuningHandler& s) { s.TryApplyVoid(); });
  OnClick(undo, specs, [](SpecsTuningHandler& s) { s.Undo(); });

  // Every car put on the holder is the one the screen tunes, and opening the screen
  // starts again from what was applied.
  view->m_shown += [ref](PreviewCar* car) {
    // Runs for repeated events of the same car too, since ShowCar raises the event again for a car
    // that is already on the holder.
    if (ref) ref->Initialize(car);
  };
  engine::Ref<CarSelectionView> cars(view);
  tuning->showing += [ref, cars] {
    // With an empty holder nothing is started, and the handler gets its car from the event above
    // once one is shown. The references are tested first because shownInstance is called through
    // one of them.
    if (ref && cars && cars->shownInstance()) ref->Initialize(cars->shownInstance());
  };
}

}  // namespace garage
