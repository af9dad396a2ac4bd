/*
 * Puts the whole menu scene together in code: the stage with its camera anchors, the managers, the
 * canvas with its views, and the links between them. Build is the single entry and its order
 * matters, because each step passes on objects made by the steps before it. Links that point
 * forward, such as the play button's map view, are filled in at the end. Some objects are looked
 * up again by name, so names like "Title", "PlayButton" or "CarHolder" have to match between
 * creation and lookup. The button and event handlers hold engine references and check them at each
 * call, since a handler may run after its target has gone.
 */
#include "garage/menu/MenuSceneBuilder.h"

#include <string>

#include "driving/maps/MapConfig.h"
#include "driving/traffic/Traffic.h"
#include "economy/currency/CurrencyView.h"
#include "economy/notifications/IncompleteFirstRaceNotification.h"
#include "economy/popups/PopupManager.h"
#include "economy/popups/ReturnRewarded.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/hiddenmenu/HiddenInformation.h"
#include "framework/ui/CanvasConstructor.h"
#include "garage/camera/MenuCameraManager.h"
#include "garage/carselection/CarSelectionHandler.h"
#include "garage/carselection/CarSelectionView.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/rent/RentHandler.h"
#include "economy/rent/RentView.h"
#include "engine/ui/CircularSnapList.h"
#include "framework/context/GameContext.h"
#include "garage/carselection/GarageScreenBuilder.h"
#include "garage/mapselection/MapSelectionHandler.h"
#include "garage/mapselection/MapSelectionView.h"
#include "garage/mapselection/ScrollMapSelectionItem.h"
#include "garage/mapselection/ScrollMapSelectionView.h"
#include "garage/menu/TuningScreensBuilder.h"
#include "garage/ui/widgets/SimpleTimer.h"
#include "garage/menu/ButtonSettings.h"
#include "garage/menu/MenuDialogsBuilder.h"
#include "garage/menu/MenuLayout.h"
#include "garage/menu/MenuManager.h"
#include "garage/menu/SettingsViewBuilder.h"
#include "garage/menu/SocialManager.h"
#include "garage/menu/TelegramURLButton.h"
#include "garage/menu/TrafficAmount.h"
#include "garage/menu/TrafficModeSettings.h"
#include "garage/menu/UIMenuButtonPlay.h"
#include "garage/ui/animation/ScreenViewUIAnimListener.h"
#include "garage/ui/animation/UIAnimAppearScale.h"
#include "garage/ui/animation/UIAnimation.h"
#include "garage/ui/animation/UIAnimationGroup.h"
#include "garage/ui/widgets/CanvasGroupAnimation.h"
#include "garage/views/CanvasScreenView.h"
#include "garage/views/ScreenViewManager.h"
#include "multiplayer/lobby/MultiplayerViewBuilder.h"
#include "multiplayer/lobby/NetworkMainMenu.h"
#include "quests/dailyreward/DailyRewarded.h"
#include "quests/ui/DailyQuestsMenuBuilder.h"

namespace garage {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Place = MenuLayout::Place;

namespace {

// Positions and sizes of the UI elements below are in units of this canvas, whatever the real
// screen measures. The stage's anchor positions are world coordinates and have nothing to do with
// it.
constexpr float kReferenceWidth = 1920.0f;
constexpr float kReferenceHeight = 1080.0f;
using namespace anchors;

// One camera position for each view. The transforms belong to the scene; this struct only carries
// the pointers from BuildStage to the code that builds the camera and the views.
struct Anchors {
  Transform *main, *garage, *tuning, *paint, *skins, *mapSelection, *settings, *multiplayer;
};

// The position has to be set before LookAt, because the rotation is worked out from where the
// anchor stands.
Transform* Anchor(const char* name, Transform* parent, Vector3 position, Vector3 lookAt) {
  Transform* anchor = GameObject::Create(name, parent)->transform();
  anchor->SetPosition(position);
  anchor->LookAt(lookAt);
  return anchor;
}

// The garage's stage: the cars stand at the origin, each view's camera anchor looks at them.
Anchors BuildStage() {
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform()->SetEulerAngles(Vector3(50.0f, -30.0f, 0.0f));
  auto* light = sun->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Directional);
  light->SetIntensity(1.0f);
  // Build looks this object up by the name "CarHolder" to give it to the car selection view.
  GarageScreenBuilder::BuildStage(GameObject::Create("CarHolder")->transform());

  Transform* root = GameObject::Create("Anchors")->transform();
  // The anchors aim 0.6 above the origin rather than at the ground the cars stand on.
  const Vector3 car(0.0f, 0.6f, 0.0f);
  Anchors a{};
  a.main = Anchor("MainAnchor", root, Vector3(0.0f, 1.8f, -7.5f), car);
  a.garage = Anchor("GarageAnchor", root, Vector3(3.6f, 1.5f, -5.4f), car);
  a.tuning = Anchor("TuningAnchor", root, Vector3(-3.4f, 1.2f, -4.6f), car);
  a.paint = Anchor("PaintAnchor", root, Vector3(0.0f, 3.2f, -5.2f), car);
  a.skins = Anchor("SkinsAnchor", root, Vector3(2.6f, 0.9f, -4.2f), car);
  a.mapSelection = Anchor("MapSelectionAnchor", root, Vector3(0.0f, 6.0f, -12.0f), car);
  a.settings = Anchor("SettingsAnchor", root, Vector3(-1.5f, 2.2f, -8.5f), car);
  a.multiplayer = Anchor("MultiplayerAnchor", root, Vector3(-4.5f, 2.4f, -7.0f), car);
  return a;
}

// The holder, not the camera itself, is what the screen view manager is given to move. It starts
// in the main anchor's pose, so the picture is right before any view change. The camera is its
// child and is found later by the name "MenuCamera".
Transform* BuildCamera(const Anchors& anchors) {
  Transform* holder = GameObject::Create("CameraHolder")->transform();
  holder->SetPositionAndRotation(anchors.main->Position(), anchors.main->Rotation());
  GameObject* go = GameObject::Create("MenuCamera", holder);
  go->SetTag("MainCamera");
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color(0.05f, 0.07f, 0.12f, 1.0f));
  // A horizontal angle: the garage camera keeps it on every screen shape (about 50
  // degrees high on a 16:9 screen).
  camera->SetFieldOfView(79.3f);
  return holder;
}

RectTransform* BuildCanvas() {
  RectTransform* rect = nullptr;
  framework::CanvasConstructor::CreateCanvas("MenuCanvas", engine::RenderMode::ScreenSpaceOverlay, rect);
  // Relies on CreateCanvas having put a CanvasScaler on the canvas object; it is used without a
  // check.
  rect->gameObject()->GetComponent<engine::CanvasScaler>()->SetReferenceResolution(
      Vector2(kReferenceWidth, kReferenceHeight));
  return rect;
}

// A view of the menu with its title and, but for the main view, a back button.
CanvasScreenView* MenuView(const std::string& name, RectTransform* canvas, Transform* anchor, const std::string& key,
                           const std::string& title, ScreenViewManager* stack, bool backButton = true) {
  // The view is full-screen and its target is the anchor the camera goes to. The caller hangs the
  // rest of the content under the view's transform.
  CanvasScreenView* view = MenuLayout::View(name, canvas);
  view->SetTarget(anchor);
  Transform* root = view->transform();
  MenuLayout::Label("Title", root, {kTop, {0.0f, -40.0f}, {1200.0f, 110.0f}}, key, title, 84);
  if (backButton) {
    // The button holds a reference to the stack rather than the bare pointer, so a press after the
    // stack is gone does nothing.
    engine::Ref<ScreenViewManager> views(stack);
    MenuLayout::MakeButton("BackButton", root, {kTopLeft, {40.0f, -40.0f}, {220.0f, 90.0f}}, "menu_back_btn", "Back")
        ->onClick.Add([views] {
          if (views) views->TransitionToPrevious();
        });
  }
  return view;
}

// An element that springs in from nothing when its view shows.
UIAnimation* Appearing(GameObject* go) {
  // The scale step takes one second and starts at offset zero within its own animation. The
  // stagger between elements is not set here but by the group that plays them.
  auto* step = go->AddComponent<UIAnimAppearScale>();
  step->_duration = 1.0f;
  auto* animation = go->AddComponent<UIAnimation>();
  animation->_hideOnWake = true;
  animation->AddAnimation(step, false, 0.0f);
  return animation;
}

// Builds on the common view but without a back button, as this is the stack's default view. The
// play and garage buttons are only partly wired here: the views they open do not exist yet, so
// Build completes them.
CanvasScreenView* BuildMainView(RectTransform* canvas, const Anchors& anchors, ScreenViewManager* stack,
                                MenuManager* menu) {
  CanvasScreenView* view = MenuView("MainView", canvas, anchors.main, "menu_title", "LANESHIFT", stack, false);
  Transform* root = view->transform();
  // The common title is reused and enlarged. It now covers 120 to 280 units below the top edge,
  // and the subtitle starts right at 280, so the two have to be moved together.
  GameObject* title = root->Find("Title")->gameObject();
  title->GetComponent<engine::Text>()->SetFontSize(120);
  title->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(0.0f, -120.0f));
  title->GetComponent<RectTransform>()->SetSizeDelta(Vector2(1400.0f, 160.0f));
  MenuLayout::Label("Subtitle", root, {kTop, {0.0f, -280.0f}, {1200.0f, 60.0f}}, "menu_subtitle",
                    "Endless traffic. One more overtake.", 40);

  engine::Button* play = MenuLayout::MakeButton("PlayButton", root, {kBottom, {0.0f, 300.0f}, {520.0f, 140.0f}},
                                                "menu_play_btn", "PLAY", true);
  auto* playButton = play->gameObject()->AddComponent<UIMenuButtonPlay>();
  engine::Button* garage = MenuLayout::MakeButton("GarageButton", root, {kBottom, {0.0f, 150.0f}, {420.0f, 100.0f}},
                                                  "menu_garage_btn", "Garage");

  // The community link shows from the player's second session on.
  engine::Button* social = MenuLayout::MakeButton("SocialButton", root, {kBottomLeft, {40.0f, 40.0f}, {300.0f, 80.0f}},
                                                  "menu_community_btn", "Community");
  social->gameObject()->AddComponent<SocialManager>();
  auto* link = social->gameObject()->AddComponent<TelegramURLButton>();
  link->enUrl = "https://laneshift.example/community";
  link->ruUrl = "https://laneshift.example/community/ru";

  // The elements spring in one after another whenever the view shows, and the play
  // button sends them away.
  auto* group = GameObject::Create("MainViewAnimations", root)->AddComponent<UIAnimationGroup>();
  // The title starts at 0, the play button at 0.15 and the garage button at 0.3 seconds. With one
  // second for each, the last one is in place after about 1.3 seconds.
  float delay = 0.0f;
  for (GameObject* go : {title, play->gameObject(), garage->gameObject()}) {
    UIAnimation* animation = Appearing(go);
    group->_uIAnimations.emplace_back(animation);
    group->AddAnimation(animation, false, delay);
    delay += 0.15f;
  }
  // Ties the group to the view, so the elements are animated by the view being shown and no caller
  // has to start them.
  auto* listener = view->gameObject()->AddComponent<ScreenViewUIAnimListener>();
  listener->_screenView = view;
  listener->_animGroup = group;

  // The play button shares the group the view uses, so it acts on the same three elements. Its
  // _canvasScreenView is set in Build, once the map view exists.
  playButton->_uIAnimationGroup = group;
  playButton->_screenViewManager = stack;
  playButton->_menuManager = menu;
  return view;
}

// One item of the map chooser's circular list.
ScrollMapSelectionItem* MapItem(const std::shared_ptr<driving::MapConfig>& map, Transform* parent) {
  // The map must not be null, as its names are read here; the caller skips empty entries. The open
  // and closed pictures lie on the same spot, 5 units inside the item on each side, and the item
  // component receives both to tell the two states apart.
  engine::Image* open = MenuLayout::Picture("Item_" + map->sceneName(), parent,
                                            {kCentre, Vector2::Zero(), {260.0f, 110.0f}}, MenuLayout::kButton);
  auto* button = open->gameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(open);
  engine::Image* usable = MenuLayout::Picture("Open", open->transform(), {kCentre, Vector2::Zero(), {250.0f, 100.0f}},
                                              engine::Color(0.2f, 0.45f, 0.3f, 1.0f));
  engine::Image* locked = MenuLayout::Picture("Closed", open->transform(), {kCentre, Vector2::Zero(), {250.0f, 100.0f}},
                                              engine::Color(0.3f, 0.2f, 0.2f, 1.0f));
  // The pictures and the name pass touches on to the item's own image, which carries the button.
  usable->SetRaycastTarget(false);
  locked->SetRaycastTarget(false);
  // An empty key: the map's display name is shown as it stands and is not looked up in the
  // translations.
  MenuLayout::Label("Name", open->transform(), {kCentre, Vector2::Zero(), {250.0f, 100.0f}}, "", map->displayName(), 30)
      ->SetRaycastTarget(false);
  auto* item = open->gameObject()->AddComponent<ScrollMapSelectionItem>();
  item->_imageOpen = usable;
  item->_imageClosed = locked;
  item->_mapConfig = map;
  item->_button = button;
  return item;
}

// The rent panel of the shown map.
void BuildMapRent(Transform* root, MapSelectionHandler* maps) {
  // The handler stays on while the panel it shows comes and goes.
  RectTransform* host = MenuLayout::Element("MapRent", root, {{1.0f, 0.0f}, {-20.0f, 230.0f}, {400.0f, 280.0f}});
  // The panel is a child of the host and just as large. The rent components sit on the host, so
  // switching the panel off through m_holder leaves them running.
  engine::Image* holder = MenuLayout::Picture("MapRentPanel", host, {kCentre, Vector2::Zero(), {400.0f, 280.0f}},
                                              MenuLayout::kPanel);
  Transform* box = holder->transform();
  auto* view = host->gameObject()->AddComponent<economy::RentView>();
  auto* rent = host->gameObject()->AddComponent<economy::RentHandler>();
  rent->m_view = view;
  rent->m_type = economy::RentType::Maps;
  view->m_holder = holder->gameObject();
  engine::Button* show =
      MenuLayout::MakeButton("MapRentButton", box, {kTop, {0.0f, -20.0f}, {360.0f, 90.0f}}, "menu_rent_btn", "Rent");
  view->m_showButton = show->gameObject();
  // The options fill the panel from 10 to 170 units above its bottom edge, and the rent button
  // begins at 170. The time left, further down, uses 20 to 100 of the same space, so the two are
  // alternatives and would overlap if shown together.
  RectTransform* options = MenuLayout::Element("MapRentOptions", box, {kBottom, {0.0f, 10.0f}, {380.0f, 160.0f}});
  view->m_optionsHolder = options->gameObject();
  view->m_optionsHolderGroup = options->gameObject()->AddComponent<engine::CanvasGroup>();
  view->m_decreaseButton =
      MenuLayout::MakeButton("MapRentFewerDays", options, {{0.0f, 1.0f}, {10.0f, 0.0f}, {80.0f, 70.0f}}, "", "-")
          ->gameObject();
  view->m_increaseButton =
      MenuLayout::MakeButton("MapRentMoreDays", options, {{1.0f, 1.0f}, {-10.0f, 0.0f}, {80.0f, 70.0f}}, "", "+")
          ->gameObject();
  view->m_daysCountText = MenuLayout::Label("MapRentDaysText", options, {kTop, Vector2::Zero(), {220.0f, 70.0f}}, "", "1", 40);
  // The button is made without a caption, because its label is where the price goes.
  engine::Button* pay =
      MenuLayout::MakeButton("MapRentConfirmButton", options, {kBottom, {0.0f, 0.0f}, {360.0f, 80.0f}}, "", "", true);
  // MakeButton names its caption object "Label"; the price text depends on that name and stays
  // null if it is not found.
  view->m_priceText = pay->transform()->Find("Label")
                          ? pay->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>()
                          : nullptr;
  RectTransform* timeLeft = MenuLayout::Element("MapRentTimeLeft", box, {kBottom, {0.0f, 20.0f}, {380.0f, 80.0f}});
  view->m_timeLeftHolder = timeLeft->gameObject();
  auto* timer = timeLeft->gameObject()->AddComponent<SimpleTimer>();
  timer->m_timeLeftText = MenuLayout::Label("MapRentTimeLeftText", timeLeft, {kCentre, Vector2::Zero(), {420.0f, 80.0f}},
                                            "", "", 36, engine::TextAnchor::MiddleCenter, MenuLayout::kAccent);
  rent->m_timer = timer;

  // The handlers below outlive this call, so they capture references that can be checked instead
  // of the local pointers.
  engine::Ref<economy::RentHandler> rentRef(rent);
  engine::Ref<economy::RentView> viewRef(view);
  engine::Ref<MapSelectionHandler> chooser(maps);
  // Only opens the options; nothing is paid until the confirm button is pressed.
  show->onClick.Add([viewRef] {
    if (viewRef) viewRef->SetOptionsHolderState(true);
  });
  view->m_decreaseButton->GetComponent<engine::Button>()->onClick.Add([rentRef] {
    if (rentRef) rentRef->AddDays(-1);
  });
  view->m_increaseButton->GetComponent<engine::Button>()->onClick.Add([rentRef] {
    if (rentRef) rentRef->AddDays(1);
  });
  // The checks run from left to right: the rent is tried only while the handler exists, and the
  // map view is refreshed only when the rent succeeded. A missing chooser therefore skips the
  // refresh, not the rent.
  pay->onClick.Add([rentRef, chooser] {
    if (rentRef && rentRef->TryRent() && chooser) chooser->UpdateView();
  });
  // The panel follows the shown map.
  maps->m_shown += [rentRef](std::shared_ptr<driving::MapConfig> map) {
    // The panel gets a plain pointer, which is null when the event carries no map.
    if (rentRef) rentRef->UpdateView(map.get());
  };
}

// Links the map view both ways: the buttons call the selection handler, and the handler gets the
// view component to show its state in. The rows are placed by hand with small gaps. Measured from
// the middle of the screen, the panel covers -50 to 250, the buy and select buttons -160 to -60,
// the settings -345 to -185 and the go button -480 to -350. Making one row taller means moving its
// neighbours.
void BuildMapSelectionView(CanvasScreenView* view, MenuManager* menu, MapSelectionHandler* maps) {
  Transform* root = view->transform();
  engine::Ref<MenuManager> manager(menu);
  engine::Ref<MapSelectionHandler> chooser(maps);
  auto* mapView = view->gameObject()->AddComponent<MapSelectionView>();
  maps->m_view = mapView;

  // The shown map: its picture, name, records, price and the cover of a map not here yet.
  engine::Image* panel =
      MenuLayout::Picture("MapChooser", root, {kCentre, {0.0f, 100.0f}, {900.0f, 300.0f}}, MenuLayout::kPanel);
  Transform* box = panel->transform();
  // The preview is created first so that the name, the cover and the records lie over it. The
  // records come after the cover, so the cover does not darken them.
  engine::Image* preview = MenuLayout::Picture("MapPreview", box, {kCentre, Vector2::Zero(), {880.0f, 280.0f}},
                                               engine::Color::White());
  preview->SetRaycastTarget(false);
  mapView->m_backgroundImage = preview;
  mapView->m_nameText =
      MenuLayout::Label("MapName", box, {kTop, {0.0f, -10.0f}, {860.0f, 100.0f}}, "", "", 72);
  engine::Image* blocker = MenuLayout::Picture("Blocker", box, {kCentre, Vector2::Zero(), {900.0f, 300.0f}},
                                               engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
  MenuLayout::Label("BlockerText", blocker->transform(), {kCentre, Vector2::Zero(), {860.0f, 100.0f}},
                    "menu_map_download", "Download needed", 48);
  mapView->m_blocker = blocker->gameObject();
  // Three texts of 280 share the width of 880: 10 to 290, 300 to 580 and 590 to 870, with 10 units
  // between them. A wider text would run into its neighbour.
  RectTransform* records = MenuLayout::Element("Records", box, {kBottom, {0.0f, 10.0f}, {880.0f, 70.0f}});
  mapView->m_recordsHolder = records;
  mapView->m_highScoreText = MenuLayout::Label("HighScoreText", records, {{0.0f, 0.5f}, {10.0f, 0.0f}, {280.0f, 60.0f}},
                                               "", "0", 36, engine::TextAnchor::MiddleLeft);
  mapView->m_maxDriftText =
      MenuLayout::Label("MaxDriftText", records, {kCentre, Vector2::Zero(), {280.0f, 60.0f}}, "", "0", 36);
  mapView->m_maxSpeedText = MenuLayout::Label("MaxSpeedText", records, {{1.0f, 0.5f}, {-10.0f, 0.0f}, {280.0f, 60.0f}},
                                              "", "0", 36, engine::TextAnchor::MiddleRight);
  // The panel ends 450 units from the middle. An arrow button 110 wide centred at 515 has its
  // inner edge at 460, which leaves a gap of 10 on either side.
  engine::Button* previous =
      MenuLayout::MakeButton("MapPreviousButton", root, {kCentre, {-515.0f, 100.0f}, {110.0f, 160.0f}}, "", "<");
  engine::Button* next = MenuLayout::MakeButton("MapNextButton", root, {kCentre, {515.0f, 100.0f}, {110.0f, 160.0f}}, "", ">");
  mapView->m_previousButton = previous->gameObject();
  mapView->m_nextButton = next->gameObject();
  previous->onClick.Add([chooser] {
    if (chooser) chooser->MoveSelection(-1);
  });
  next->onClick.Add([chooser] {
    if (chooser) chooser->MoveSelection(1);
  });
  engine::Button* buy = MenuLayout::MakeButton("MapBuyButton", root, {kCentre, {-260.0f, -110.0f}, {420.0f, 100.0f}},
                                               "menu_map_buy_btn", "Buy", true);
  // The price is a second label on the buy button, at its right edge, beside the centred caption.
  // It uses the dark text colour because the button is painted in the accent colour.
  mapView->m_priceText = MenuLayout::Label("MapPriceText", buy->transform(), {{1.0f, 0.5f}, {-16.0f, 0.0f}, {200.0f, 80.0f}},
                                           "", "0", 38, engine::TextAnchor::MiddleRight, MenuLayout::kAccentText);
  mapView->m_buyButton = buy->gameObject();
  buy->onClick.Add([chooser] {
    if (chooser) chooser->TryPurchaseCurrentMapVoid();
  });
  engine::Button* select = MenuLayout::MakeButton("MapSelectButton", root, {kCentre, {260.0f, -110.0f}, {420.0f, 100.0f}},
                                                  "menu_map_select_btn", "Select");
  mapView->m_selectButton = select->gameObject();
  select->onClick.Add([chooser] {
    if (chooser) chooser->TrySelectCurrentMapVoid();
  });

  // The circular list of every map.
  RectTransform* strip = MenuLayout::Element("MapList", root, {kTop, {0.0f, -160.0f}, {1400.0f, 110.0f}});
  auto* list = strip->gameObject()->AddComponent<engine::CircularSnapList>();
  // The items are 260 wide, so a spacing of 290 leaves 30 units between neighbours. Change it
  // together with the size in MapItem.
  list->SetSpacing(290.0f);
  auto* scroll = strip->gameObject()->AddComponent<ScrollMapSelectionView>();
  scroll->_snapScrolling = list;
  // The list and the selection handler know each other, so that a choice made in one can be passed
  // on to the other.
  scroll->_mapSelectionHandler = maps;
  maps->_scrollMapSelectionView = scroll;
  // Without a catalogue the list stays empty and the rest of the view is still built.
  if (economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider()) {
    for (const auto& map : catalogue->availableMapConfigs()) {
      if (map) scroll->_scrollMapSelectionItems.emplace_back(MapItem(map, strip));
    }
  }
  // Has to follow the loop: the items must already be under the strip when the list collects them.
  list->CollectItems();
  // Subscribes the rent panel to the shown map during the build, before the view can be opened for
  // the first time.
  BuildMapRent(root, maps);
  // The map is brought up to date each time the view is about to show, not just once when the
  // scene is built.
  view->showing += [chooser] {
    if (chooser) chooser->UpdateViewWithNotify();
  };

  // The map's settings, for a usable map.
  RectTransform* settings = MenuLayout::Element("MapSettings", root, {kCentre, {0.0f, -265.0f}, {1100.0f, 160.0f}});
  // The traffic controls hang under this one object, so the map view can switch them together.
  mapView->m_mapSettings = settings->gameObject();
  // Traffic density.
  RectTransform* traffic = MenuLayout::Element("TrafficPanel", settings, {kCentre, {-290.0f, 0.0f}, {500.0f, 160.0f}});
  MenuLayout::Label("TrafficLabel", traffic, {kTop, Vector2::Zero(), {500.0f, 60.0f}}, "menu_traffic_title", "Traffic",
                    40);
  engine::Slider* slider = MenuLayout::MakeSlider("TrafficSlider", traffic, {kBottom, {0.0f, 30.0f}, {460.0f, 36.0f}});
  // The range and the whole-number rule are set before the listener is added below, so setting
  // them up is not reported as a change by the player.
  slider->SetMinValue(static_cast<float>(driving::Traffic::MinTrafficAmount));
  slider->SetMaxValue(static_cast<float>(driving::Traffic::MaxTrafficAmount));
  slider->SetWholeNumbers(true);
  auto* density = traffic->gameObject()->AddComponent<TrafficAmount>();
  density->trafficAmount = slider;
  engine::Ref<TrafficAmount> densityRef(density);
  // The slider's new value is dropped and the 0 is only a filler argument. The component has the
  // slider itself in trafficAmount.
  slider->onValueChanged.Add([densityRef](float) {
    if (densityRef) densityRef->OnValueChanged(0);
  });

  // One-way or two-way traffic.
  RectTransform* mode = MenuLayout::Element("TrafficModePanel", settings, {kCentre, {290.0f, 0.0f}, {500.0f, 160.0f}});
  // One group over the label and both buttons, handed to the mode settings so that they can treat
  // the panel as a whole.
  auto* modeGroup = mode->gameObject()->AddComponent<engine::CanvasGroup>();
  MenuLayout::Label("TrafficModeLabel", mode, {kTop, Vector2::Zero(), {500.0f, 60.0f}}, "menu_traffic_mode_title",
                    "Oncoming traffic", 40);
  // Created before the buttons so that it lies behind them. It is 232 x 86 against their 220 x 70
  // and sits 8 units lower, so a rim of 6 units at the sides and 8 above and below shows around
  // the chosen button.
  engine::Image* selector =
      MenuLayout::Picture("Selector", mode, {kBottom, {-120.0f, 12.0f}, {232.0f, 86.0f}}, MenuLayout::kAccent);
  engine::Button* oneWay = MenuLayout::MakeButton("OneWayButton", mode, {kBottom, {-120.0f, 20.0f}, {220.0f, 70.0f}},
                                                  "menu_one_way_btn", "One-way");
  engine::Button* twoWay = MenuLayout::MakeButton("TwoWayButton", mode, {kBottom, {120.0f, 20.0f}, {220.0f, 70.0f}},
                                                  "menu_two_way_btn", "Two-way");
  // Starts over the two-way button while the selector starts at the one-way button. Both
  // transforms go to TrafficModeSettings, so these positions are only the starting layout for
  // one-way traffic.
  engine::Image* inactive = MenuLayout::Picture("InactiveBackground", mode, {kBottom, {120.0f, 20.0f}, {220.0f, 70.0f}},
                                                engine::Color(0.0f, 0.0f, 0.0f, 0.45f));
  // The shade lies over a button, so it must let touches through or that button could not be
  // pressed.
  inactive->SetRaycastTarget(false);
  auto* modes = mode->gameObject()->AddComponent<TrafficModeSettings>();
  modes->oneWay = oneWay;
  modes->twoWay = twoWay;
  modes->selector = selector->transform();
  modes->inactiveButtonBackground = inactive->transform();
  modes->canvasGroup = modeGroup;
  engine::Ref<TrafficModeSettings> modesRef(modes);
  // Mode 0 is one-way and mode 1, on the other button, is two-way.
  oneWay->onClick.Add([modesRef] {
    if (modesRef) modesRef->SelectTrafficMode(0);
  });
  twoWay->onClick.Add([modesRef] {
    if (modesRef) modesRef->SelectTrafficMode(1);
  });
  // Refreshes the mode panel at each showing, as the shown map may have changed since the last
  // one.
  view->showing += [modesRef] {
    if (modesRef) modesRef->UpdateTrafficSettings();
  };

  // The manager decides what the press means: a private room in multiplayer mode, otherwise
  // loading the selected map.
  MenuLayout::MakeButton("GoButton", root, {kBottom, {0.0f, 60.0f}, {480.0f, 130.0f}}, "menu_go_btn", "GO", true)
      ->onClick.Add([manager] {
        if (manager) manager->OnMapSelected();
      });
}

// Over every view: the settings button, which fades in and out with the main view,
// and the player's coins.
void BuildOverlay(RectTransform* canvas, CanvasScreenView* mainView, CanvasScreenView* settingsView,
                  MenuManager* menu) {
  // Hung on the canvas rather than on a view, so the button and the coins are not switched off
  // when views change.
  engine::Button* settings = MenuLayout::MakeButton(
      "SettingsButton", canvas, {kBottomRight, {-40.0f, 40.0f}, {260.0f, 90.0f}}, "menu_settings_btn", "Settings");
  GameObject* go = settings->gameObject();
  auto* group = go->AddComponent<engine::CanvasGroup>();
  // Starts invisible and lets touches through; otherwise it could be pressed unseen before the
  // main view has appeared. From then on the fade follows the main view.
  group->SetAlpha(0.0f);
  group->SetBlocksRaycasts(false);
  auto* fade = go->AddComponent<CanvasGroupAnimation>();
  fade->m_group = group;
  auto* follow = go->AddComponent<ButtonSettings>();
  follow->_screenView = mainView;
  follow->_canvasGroupAnimation = fade;
  engine::Ref<MenuManager> manager(menu);
  engine::Ref<ScreenView> target(settingsView);
  settings->onClick.Add([manager, target] {
    if (manager) manager->EnterView(target.Get());
  });

  // The icon covers 20 to 76 units from the panel's left edge and the amount 76 to 316, so they
  // touch without overlapping. A larger icon needs a narrower text.
  engine::Image* coins =
      MenuLayout::Picture("CoinsPanel", canvas, {kTopRight, {-40.0f, -40.0f}, {340.0f, 90.0f}}, MenuLayout::kPanel);
  MenuLayout::Picture("CoinIcon", coins->transform(), {{0.0f, 0.5f}, {20.0f, 0.0f}, {56.0f, 56.0f}},
                      MenuLayout::kAccent)
      ->SetRaycastTarget(false);
  engine::Text* amount =
      MenuLayout::Label("CoinsText", coins->transform(), {{1.0f, 0.5f}, {-24.0f, 0.0f}, {240.0f, 70.0f}}, "", "0", 48,
                        engine::TextAnchor::MiddleRight, MenuLayout::kAccent);
  auto* view = coins->gameObject()->AddComponent<economy::CurrencyView>();
  view->m_currencyText = amount;
  view->m_animationTime = 0.8f;
}

}  // namespace

// The managers are created before the canvas because the views and their buttons take pointers to
// them. MenuManager must not start before this method has finished, since its start-up routine
// reads the car selection, the dialogs and the view manager that are filled in along the way.
void MenuSceneBuilder::Build() {
  const Anchors anchors = BuildStage();
  Transform* cameraHolder = BuildCamera(anchors);

  GameObject* systems = GameObject::Create("MenuSystems");
  auto* stack = systems->AddComponent<ScreenViewManager>();
  stack->m_cameraHolder = cameraHolder;
  auto* menu = systems->AddComponent<MenuManager>();
  menu->m_screenViewManager = stack;
  GameObject* carSelection = GameObject::Create("CarSelection", systems->transform());
  menu->m_CarSelectionHandler = carSelection->AddComponent<CarSelectionHandler>();
  auto* carView = carSelection->AddComponent<CarSelectionView>();
  // Depends on BuildStage having created this object already; the result of the lookup is used
  // without a check.
  carView->m_carHolder = GameObject::Find("CarHolder")->transform();
  menu->m_carSelectionView = carView;
  auto* maps = GameObject::Create("MapSelectionHandler", systems->transform())->AddComponent<MapSelectionHandler>();
  menu->m_mapSelectionHandler = maps;
  GameObject* cameraManager = GameObject::Create("MenuCameraManager", systems->transform());
  menu->m_cameraManager = cameraManager->AddComponent<MenuCameraManager>();
  // The orbit object is a child of the camera manager, and the interior views later point it at
  // the shown car's interior anchor.
  menu->m_cameraManager->m_orbitalObject =
      GameObject::Create("OrbitalObject", cameraManager->transform())->AddComponent<OrbitalObjectHandler>();
  menu->m_multiplayerManager =
      GameObject::Create("NetworkMainMenu", systems->transform())->AddComponent<multiplayer::NetworkMainMenu>();
  // Each visit of the menu renews the reminder of a player who has not raced yet.
  GameObject::Create("FirstRaceReminder", systems->transform())->AddComponent<economy::IncompleteFirstRaceNotification>();

  RectTransform* canvas = BuildCanvas();
  // The screens are created before the builders that connect them, because those builders take
  // several screens at once.
  CanvasScreenView* mainView = BuildMainView(canvas, anchors, stack, menu);
  CanvasScreenView* garage = MenuView("GarageView", canvas, anchors.garage, "garage_title", "Garage", stack);
  CanvasScreenView* tuning = MenuView("TuningView", canvas, anchors.tuning, "garage_tuning_title", "Tuning", stack);
  CanvasScreenView* paintView = MenuView("PaintView", canvas, anchors.paint, "garage_paint_title", "Paint", stack);
  CanvasScreenView* skinsView = MenuView("SkinsView", canvas, anchors.skins, "garage_skins_title", "Skins", stack);
  TuningScreensBuilder::Build(tuning, paintView, skinsView, carView, menu);
  CanvasScreenView* mapSelection =
      MenuView("MapSelectionView", canvas, anchors.mapSelection, "menu_map_title", "Choose your road", stack);
  BuildMapSelectionView(mapSelection, menu, maps);
  // Needs the tuning and map views as well as the garage itself, which is why it comes after all
  // three have been created.
  GarageScreenBuilder::BuildGarageView(garage, tuning, mapSelection, menu->m_CarSelectionHandler.Get(), carView, menu);
  GarageScreenBuilder::BuildTuningView(tuning, carView);
  // Finds the camera under its holder by the name BuildCamera gave it.
  GarageScreenBuilder::BuildCameraRig(menu->m_cameraManager.Get(), cameraHolder->Find("MenuCamera"), stack, garage);
  CanvasScreenView* settings =
      MenuView("SettingsView", canvas, anchors.settings, "menu_settings_title", "Settings", stack);
  SettingsViewBuilder::Build(settings, menu);
  CanvasScreenView* multiplayer =
      MenuView("MultiplayerView", canvas, anchors.multiplayer, "mp_title", "Multiplayer", stack);
  // Receives the main and map views too, so it has to come after both.
  multiplayer::MultiplayerViewBuilder::Build(multiplayer, mainView, mapSelection, menu->m_multiplayerManager.Get());
  // Comes after the views so that the settings button and the coins lie over them on the shared
  // canvas.
  BuildOverlay(canvas, mainView, settings, menu);
  quests::DailyQuestsMenuBuilder::Build(canvas, mainView, stack);

  // The announcements come once the main view is in.
  auto* popups = systems->AddComponent<economy::PopupManager>();
  engine::Ref<economy::PopupManager> popupsRef(popups);
  // Uses the event for a view that has been shown, not the one for a view about to show, and fires
  // again on each return to the main view.
  mainView->shown += [popupsRef] {
    if (popupsRef) popupsRef->TryShowPopups();
  };

  // The view that ShowDefaultView opens once the start-up dialogs are done.
  stack->m_defaultView = mainView;
  // Two members with nearly the same name: this one is the garage screen opened after a ride,
  // while m_carSelectionView is the component that holds the shown car.
  menu->_carSelectionView = garage;
  menu->m_multiplayerView = multiplayer;
  // The play button was built before the map view existed, so its destination is set here. The
  // lookup needs the exact name given in BuildMainView.
  auto* play = mainView->transform()->Find("PlayButton")->gameObject()->GetComponent<UIMenuButtonPlay>();
  play->_canvasScreenView = mapSelection;
  engine::Ref<MenuManager> manager(menu);
  engine::Ref<ScreenView> garageView(garage);
  // Goes through EnterView, so the garage opens in multiplayer mode as well, without a detour over
  // the multiplayer view.
  mainView->transform()
      ->Find("GarageButton")
      ->gameObject()
      ->GetComponent<engine::Button>()
      ->onClick.Add([manager, garageView] {
        if (manager) manager->EnterView(garageView.Get());
      });

  // The start-up dialogs.
  menu->m_dailyRewarded = MenuDialogsBuilder::BuildDailyRewarded(canvas);
  // Built after the views and the overlay so that the dialogs lie above them. MenuManager queues
  // this one after the daily reward.
  menu->m_returnRewarded = MenuDialogsBuilder::BuildReturnRewarded(canvas);
  // Testers' way into the hidden diagnostics menu: taps in the top-right corner.
  framework::HiddenInformation::CreateTapTarget(canvas);
}

}  // namespace garage
