/*
 * Builds the multiplayer view's objects in code and wires their widgets to the components that act
 * on them. The panel functions add a component to each panel and fill its public references; those
 * that NetworkMainMenu drives are returned, and Build stores them there. Small helpers make the
 * toggles, text fields, rings and seat rows that the panels share. Handlers capture Refs and test
 * them before use, so one whose target is gone does nothing. The quick lobby, the private room and
 * the preloader are left hidden until NetworkMainMenu activates them.
 */
#include "multiplayer/lobby/MultiplayerViewBuilder.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/context/GameContext.h"
#include "garage/menu/MenuLayout.h"
#include "garage/views/CanvasScreenView.h"
#include "multiplayer/NetworkManager.h"
#include "multiplayer/lobby/CircleLoadingIndicator.h"
#include "multiplayer/lobby/ConnectionPreloader.h"
#include "multiplayer/lobby/ElapsedTimer.h"
#include "multiplayer/lobby/InputFieldView.h"
#include "multiplayer/lobby/MultiplayerMode.h"
#include "multiplayer/lobby/NetworkMainMenu.h"
#include "multiplayer/lobby/NetworkServerStatus.h"
#include "multiplayer/lobby/PlayerInQueueCounter.h"
#include "multiplayer/lobby/PlayerListPanel.h"
#include "multiplayer/lobby/PrivateNetworkGame.h"
#include "multiplayer/lobby/QuickNetworkGame.h"

namespace multiplayer {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using garage::MenuLayout;

namespace {

using namespace garage::anchors;
constexpr engine::Color kError{1.0f, 0.32f, 0.28f, 1.0f};
constexpr engine::Color kField{0.9f, 0.92f, 0.95f, 1.0f};
constexpr engine::Color kFieldText{0.08f, 0.08f, 0.1f, 1.0f};

// A check box with its label on the right.
engine::Toggle* MakeToggle(const std::string& name, Transform* parent, const MenuLayout::Place& place,
                           const std::string& key, const std::string& caption) {
  engine::RectTransform* row = MenuLayout::Element(name, parent, place);
  // The row's height sets every other size: a 420 by 70 place gives a 70 unit box, a 44.8 unit
  // mark, a label 420 - 70 - 24 = 326 wide and a font size of 35. A place must therefore be wider
  // than its height plus 24.
  const float box = place.size.y;
  engine::Image* frame = MenuLayout::Picture("Box", row, {kLeft, Vector2::Zero(), {box, box}}, MenuLayout::kButton);
  engine::Image* mark = MenuLayout::Picture("Checkmark", frame->transform(), {kCentre, Vector2::Zero(), {box * 0.64f, box * 0.64f}},
                                            MenuLayout::kAccent);
  // The mark lies over the box, so it is taken out of pointer hits and leaves them to the frame
  // beneath.
  mark->SetRaycastTarget(false);
  MenuLayout::Label("Label", row, {kRight, Vector2::Zero(), {place.size.x - box - 24.0f, box}}, key, caption,
                    static_cast<int>(box * 0.5f), engine::TextAnchor::MiddleLeft);
  auto* toggle = row->gameObject()->AddComponent<engine::Toggle>();
  // The two graphics have different jobs: the frame is the target graphic that reacts to the
  // pointer, while the mark is what shows the on state.
  toggle->SetTargetGraphic(frame);
  toggle->SetGraphic(mark);
  toggle->SetToggleTransition(engine::ToggleTransition::None);
  // Starts off without raising onValueChanged; a caller that needs another starting state sets it
  // afterwards, as BuildSwitch does.
  toggle->SetIsOnWithoutNotify(false);
  return toggle;
}

// A light text field.
engine::InputField* MakeField(const std::string& name, Transform* parent, const MenuLayout::Place& place,
                              int characterLimit) {
  engine::Image* face = MenuLayout::Picture(name, parent, place, kField);
  // The input component sits on the background picture's own object, so the name given here finds
  // both the face and the field.
  auto* field = face->gameObject()->AddComponent<engine::InputField>();
  // The text covers the whole face at half its height in font size: a field 90 high gets size 45,
  // one 110 high gets 55.
  engine::Text* text = MenuLayout::Label("Text", face->transform(), {kCentre, Vector2::Zero(), place.size}, "", "",
                                         static_cast<int>(place.size.y * 0.5f), engine::TextAnchor::MiddleCenter,
                                         kFieldText);
  // With rich text off, markup typed by a player shows as plain characters instead of styling the
  // field.
  text->SetSupportRichText(false);
  field->SetTextComponent(text);
  field->SetCharacterLimit(characterLimit);
  return field;
}

// A radially filled ring that fills and empties while it is shown.
void MakeRing(const std::string& name, Transform* parent, const MenuLayout::Place& place) {
  engine::Image* ring = MenuLayout::Picture(name, parent, place, MenuLayout::kAccent);
  // The ring is decoration, so it must not take clicks meant for what lies under it.
  ring->SetRaycastTarget(false);
  // The fill method only has an effect on an image of the Filled type, so both settings are needed
  // for a radial ring.
  ring->SetType(engine::ImageType::Filled);
  ring->SetFillMethod(engine::FillMethod::Radial360);
  auto* indicator = ring->gameObject()->AddComponent<CircleLoadingIndicator>();
  // The indicator is given its image explicitly; it sits on the same object as the ring it
  // animates.
  indicator->loadIndicator = ring;
}

// The room's four seats in a row.
void MakeSeats(const std::string& name, Transform* parent, const MenuLayout::Place& place) {
  engine::RectTransform* row = MenuLayout::Element(name, parent, place);
  auto* seats = row->gameObject()->AddComponent<PlayerListPanel>();
  // The width is split into equal steps, and an icon is a square limited by the step less a 20
  // unit gap or by the row's height. With four seats, 720 by 130 gives a step of 180 and a side of
  // min(160, 130) = 130.
  const float step = place.size.x / PlayerListPanel::kSeats;
  const float side = std::min(step - 20.0f, place.size.y);
  for (int i = 0; i < PlayerListPanel::kSeats; ++i) {
    // Centres each icon in its own step, measured from the row's middle: for a width of 720 and
    // four seats, x is -270, -90, 90 and 270.
    const float x = -place.size.x * 0.5f + step * (static_cast<float>(i) + 0.5f);
    // Icons start at the empty-seat alpha, so a row reads as unoccupied until its panel changes
    // them.
    engine::Image* icon = MenuLayout::Picture("PlayerIcon" + std::to_string(i), row, {kCentre, {x, 0.0f}, {side, side}},
                                              engine::Color(1.0f, 1.0f, 1.0f, PlayerListPanel::kEmptyAlpha));
    icon->SetRaycastTarget(false);
    // Icons are appended from left to right, so an index in playerIcons is the seat's position and
    // also the number in the object's name.
    seats->playerIcons.emplace_back(icon);
  }
}

// Builds the status panel from a table with one entry per figure. The component is added first
// because the table holds the addresses of its text references, which the loop then fills.
void BuildServerStatus(Transform* root) {
  engine::Image* panel =
      MenuLayout::Picture("ServerStatus", root, {kBottomLeft, {40.0f, 40.0f}, {400.0f, 250.0f}}, MenuLayout::kPanel);
  auto* status = panel->gameObject()->AddComponent<NetworkServerStatus>();
  struct Row {
    const char* name;
    const char* key;
    const char* caption;
    // Points at the status component's own field, so assigning through it binds the value text to
    // the component.
    Ref<engine::Text>* value;
  };
  const Row rows[] = {{"PlayersOnlineText", "mp_players_online", "Players online", &status->playersInQueueText},
                      {"RoomsText", "mp_rooms", "Rooms", &status->roomCountText},
                      {"RegionText", "mp_region", "Region", &status->regionText},
                      {"PingText", "mp_ping", "Ping, ms", &status->pingText}};
  // Rows run downwards from the panel's centre at y = 85, 29, -27 and -83; being 50 high with a
  // step of 56, they stay 6 units apart.
  float y = 85.0f;
  for (const Row& row : rows) {
    // The caption's object takes the row's name plus \"Label\", which leaves the plain name to the
    // value text that lookups want. The value starts as \"-\", the same mark NetworkServerStatus
    // writes while not connected.
    MenuLayout::Label(std::string(row.name) + "Label", panel->transform(), {kCentre, {-45.0f, y}, {270.0f, 50.0f}},
                      row.key, row.caption, 32, engine::TextAnchor::MiddleLeft);
    *row.value = MenuLayout::Label(row.name, panel->transform(), {kCentre, {130.0f, y}, {100.0f, 50.0f}}, "", "-", 32,
                                   engine::TextAnchor::MiddleRight, MenuLayout::kAccent);
    y -= 56.0f;
  }
}

// Builds the nickname row and returns its view still without a presenter; NetworkMainMenu::Start
// supplies that later. Until then the end of an edit reaches the view but goes no further.
InputFieldView* BuildNickName(Transform* root) {
  engine::RectTransform* row = MenuLayout::Element("NickNamePanel", root, {kTop, {0.0f, -190.0f}, {900.0f, 90.0f}});
  MenuLayout::Label("NickNameLabel", row, {kLeft, Vector2::Zero(), {300.0f, 90.0f}}, "mp_nickname", "Nickname", 40,
                    engine::TextAnchor::MiddleLeft);
  // The limit of 16 matches the longest name the name service accepts, so typing cannot exceed it.
  // The 300 wide label and the 580 wide field leave 20 units free in the 900 wide row.
  engine::InputField* field = MakeField("NickNameField", row, {kRight, Vector2::Zero(), {580.0f, 90.0f}}, 16);
  auto* view = field->gameObject()->AddComponent<InputFieldView>();
  view->inputField = field;
  Ref<InputFieldView> viewRef(view);
  // The text passed by the event is ignored, because InputFieldView::OnEndEdit reads the field
  // itself.
  field->onEndEdit.Add([viewRef](std::string) {
    if (viewRef) viewRef->OnEndEdit();
  });
  return view;
}

// Builds the quick-game lobby with its seats, clock and online count, and returns its component.
// NetworkMainMenu::StartRandomGame activates the panel and then asks it to join or create a room.
QuickNetworkGame* BuildQuickLobby(Transform* root) {
  engine::Image* panel =
      MenuLayout::Picture("QuickGameLobby", root, {kCentre, {0.0f, -90.0f}, {1000.0f, 640.0f}}, MenuLayout::kDialog);
  Transform* box = panel->transform();
  auto* lobby = panel->gameObject()->AddComponent<QuickNetworkGame>();
  MenuLayout::Label("LobbyTitle", box, {kTop, {0.0f, -30.0f}, {900.0f, 80.0f}}, "mp_quick_searching",
                    "Waiting for players", 52);
  MakeSeats("PlayerList", box, {kTop, {0.0f, -150.0f}, {720.0f, 130.0f}});
  engine::Text* clock = MenuLayout::Label("LobbyClock", box, {kCentre, {-200.0f, -40.0f}, {300.0f, 90.0f}}, "",
                                          "00:00", 64, engine::TextAnchor::MiddleCenter, MenuLayout::kAccent);
  // The timer sits on the clock's own text object and writes to that text; the lobby also gets a
  // reference so that it can reach the timer.
  auto* timer = clock->gameObject()->AddComponent<ElapsedTimer>();
  timer->timer = clock;
  timer->autoStart = true;
  lobby->elapsedTimer = timer;
  MakeRing("LoadIndicator", box, {kCentre, {200.0f, -40.0f}, {110.0f, 110.0f}});
  MenuLayout::Label("QueueLabel", box, {kCentre, {-90.0f, -150.0f}, {400.0f, 60.0f}}, "mp_players_in_queue",
                    "Players online", 36, engine::TextAnchor::MiddleRight);
  engine::Text* queue = MenuLayout::Label("QueueText", box, {kCentre, {170.0f, -150.0f}, {160.0f, 60.0f}}, "", "-", 36,
                                          engine::TextAnchor::MiddleLeft, MenuLayout::kAccent);
  // The counter lives on the text it updates, so it works only while the lobby is active and
  // refreshes at once each time the lobby is shown.
  auto* counter = queue->gameObject()->AddComponent<PlayerInQueueCounter>();
  counter->playersInQueueText = queue;
  Ref<QuickNetworkGame> lobbyRef(lobby);
  MenuLayout::MakeButton("LeaveButton", box, {kBottom, {0.0f, 30.0f}, {360.0f, 100.0f}}, "mp_leave_btn", "Leave")
      ->onClick.Add([lobbyRef] {
        if (!lobbyRef) return;
        // Leaves the room before hiding the panel, so the lobby component is still active while it
        // handles the call.
        lobbyRef->OnCloseAndLeaveRoom();
        lobbyRef->gameObject()->SetActive(false);
      });
  // Hidden only after the children and handlers are in place; hiding the panel hides everything
  // beneath it.
  panel->gameObject()->SetActive(false);
  return lobby;
}

// Builds the private-room panel as four overlapping views in one dialog: loader, room, code entry
// and retry. Each is stored in the PrivateNetworkGame as a GameObject, so that the component can
// switch between them. The close button belongs to the dialog itself and so stays reachable
// whichever view is showing.
PrivateNetworkGame* BuildPrivateRoom(Transform* root) {
  engine::Image* panel =
      MenuLayout::Picture("PrivateRoom", root, {kCentre, {0.0f, -90.0f}, {1000.0f, 680.0f}}, MenuLayout::kDialog);
  Transform* box = panel->transform();
  auto* room = panel->gameObject()->AddComponent<PrivateNetworkGame>();
  Ref<PrivateNetworkGame> roomRef(room);

  engine::RectTransform* loader = MenuLayout::Element("Loader", box, {kCentre, Vector2::Zero(), {400.0f, 300.0f}});
  MakeRing("Ring", loader, {kCentre, {0.0f, 40.0f}, {140.0f, 140.0f}});
  MenuLayout::Label("LoaderText", loader, {kBottom, {0.0f, 0.0f}, {400.0f, 60.0f}}, "mp_please_wait", "Please wait",
                    36);
  // The whole Loader element is stored, not just the ring, so switching it also switches the
  // waiting text.
  room->loader = loader->gameObject();

  // The room: its code, seats, the master's rules and start.
  engine::RectTransform* view = MenuLayout::Element("RoomView", box, {kCentre, Vector2::Zero(), {1000.0f, 680.0f}});
  MenuLayout::Label("RoomCodeLabel", view, {kTop, {0.0f, -30.0f}, {900.0f, 60.0f}}, "mp_room_code", "Room code", 40);
  // Left empty here because the code is known only once there is a room; the component writes it
  // through this reference.
  room->enterCodeText = MenuLayout::Label("RoomCodeText", view, {kTop, {0.0f, -95.0f}, {900.0f, 100.0f}}, "", "", 84,
                                          engine::TextAnchor::MiddleCenter, MenuLayout::kAccent);
  MakeSeats("RoomPlayers", view, {kTop, {0.0f, -220.0f}, {640.0f, 110.0f}});
  room->friendlyFireToggle =
      MakeToggle("CollideToggle", view, {kCentre, {-230.0f, -90.0f}, {420.0f, 70.0f}}, "mp_rule_collide", "Cars collide");
  room->noCrashGameToggle =
      MakeToggle("NoCrashToggle", view, {kCentre, {230.0f, -90.0f}, {420.0f, 70.0f}}, "mp_rule_no_crash", "No crashes");
  // Both rule toggles were set off silently in MakeToggle before these handlers were added, so
  // building the panel sends no rule change to the room.
  room->friendlyFireToggle->onValueChanged.Add([roomRef](bool on) {
    if (roomRef) roomRef->EnablePlayerCarsCollision(on);
  });
  room->noCrashGameToggle->onValueChanged.Add([roomRef](bool on) {
    if (roomRef) roomRef->EnableNoCrashGame(on);
  });
  room->startGameButton = MenuLayout::MakeButton("StartButton", view, {kBottom, {0.0f, 40.0f}, {420.0f, 120.0f}},
                                                 "mp_start_btn", "START", true);
  // The button is also kept in the component, while the click itself goes straight to StartGame.
  room->startGameButton->onClick.Add([roomRef] {
    if (roomRef) roomRef->StartGame();
  });
  room->roomView = view->gameObject();

  // The code entry of a joining player.
  engine::RectTransform* join = MenuLayout::Element("JoinRoomView", box, {kCentre, Vector2::Zero(), {1000.0f, 680.0f}});
  MenuLayout::Label("JoinLabel", join, {kTop, {0.0f, -60.0f}, {900.0f, 70.0f}}, "mp_enter_code", "Enter the room code",
                    44);
  // Room codes are limited to 12 typed characters. The field is not stored in the component: the
  // join handler holds the only Ref to it made here and reads the text at the moment of the click.
  engine::InputField* code = MakeField("CodeField", join, {kCentre, {0.0f, 60.0f}, {560.0f, 110.0f}}, 12);
  engine::Ref<engine::InputField> codeRef(code);
  MenuLayout::MakeButton("JoinButton", join, {kCentre, {0.0f, -100.0f}, {420.0f, 110.0f}}, "mp_join_btn", "JOIN", true)
      ->onClick.Add([roomRef, codeRef] {
        // Both Refs must be live, since the code is read from the field before the room is asked
        // to join.
        if (roomRef && codeRef) roomRef->JoinToRoom(codeRef->text());
      });
  engine::Text* error = MenuLayout::Label("ErrorText", join, {kBottom, {0.0f, 60.0f}, {900.0f, 60.0f}},
                                          "mp_join_error", "No room with this code", 38,
                                          engine::TextAnchor::MiddleCenter, kError);
  // The error text has its own hidden state, so opening the code entry does not show it until the
  // component turns it on.
  error->gameObject()->SetActive(false);
  room->errorText = error->gameObject();
  room->joinRoomView = join->gameObject();

  // A create that did not come through.
  engine::RectTransform* retry = MenuLayout::Element("CreateRetry", box, {kCentre, Vector2::Zero(), {1000.0f, 680.0f}});
  MenuLayout::Label("RetryText", retry, {kCentre, {0.0f, 80.0f}, {900.0f, 70.0f}}, "mp_create_failed",
                    "The room could not be opened", 44);
  MenuLayout::MakeButton("RetryButton", retry, {kCentre, {0.0f, -80.0f}, {420.0f, 110.0f}}, "mp_retry_btn", "Retry")
      ->onClick.Add([roomRef] {
        // Calls CreateRoom directly on the panel, which is already open, rather than through
        // NetworkMainMenu and its readiness check.
        if (roomRef) roomRef->CreateRoom();
      });
  room->createRetry = retry->gameObject();

  MenuLayout::MakeButton("CloseButton", box, {kTopRight, {-20.0f, -20.0f}, {90.0f, 90.0f}}, "", "X")
      ->onClick.Add([roomRef] {
        if (!roomRef) return;
        // As in the quick lobby, the room is left first and the panel hidden afterwards.
        roomRef->CloseAndLeaveRoom();
        roomRef->gameObject()->SetActive(false);
      });
  // All four views start hidden as well as the panel, so activating the panel alone shows just the
  // dialog and its close button. NetworkMainMenu follows the activation with CreateRoom or
  // ShowJoinRoomView.
  for (GameObject* go : {loader->gameObject(), view->gameObject(), join->gameObject(), retry->gameObject()}) {
    go->SetActive(false);
  }
  panel->gameObject()->SetActive(false);
  return room;
}

// Builds the dimmed layer shown while connecting, with a way to cancel. It needs the front menu
// because cancelling has to end the connection as well as hide the layer.
ConnectionPreloader* BuildPreloader(Transform* root, NetworkMainMenu* front) {
  engine::Image* shade = MenuLayout::Picture("ConnectionPreloader", root, {kCentre, Vector2::Zero(), {1920.0f, 1080.0f}},
                                             engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
  Transform* box = shade->transform();
  auto* preloader = shade->gameObject()->AddComponent<ConnectionPreloader>();
  MakeRing("Ring", box, {kCentre, {0.0f, 80.0f}, {160.0f, 160.0f}});
  MenuLayout::Label("ConnectingText", box, {kCentre, {0.0f, -50.0f}, {900.0f, 70.0f}}, "mp_connecting",
                    "Connecting to the server", 44);
  Ref<NetworkMainMenu> frontRef(front);
  Ref<GameObject> shadeRef(shade->gameObject());
  MenuLayout::MakeButton("CancelButton", box, {kCentre, {0.0f, -180.0f}, {360.0f, 100.0f}}, "mp_cancel_btn", "Cancel")
      ->onClick.Add([frontRef, shadeRef] {
        // CloseConnectionPreloader only disconnects, so the layer is hidden separately; without
        // the second step it would stay up after a cancel.
        if (frontRef) frontRef->CloseConnectionPreloader();
        if (shadeRef) shadeRef->SetActive(false);
      });
  shade->gameObject()->SetActive(false);
  return preloader;
}

// On the main view: the switch between single-player and multiplayer rides.
void BuildSwitch(garage::CanvasScreenView* mainView) {
  engine::Toggle* toggle = MakeToggle("MultiplayerToggle", mainView->transform(),
                                      {kBottomLeft, {40.0f, 150.0f}, {420.0f, 80.0f}}, "mp_switch", "Multiplayer");
  auto* mode = toggle->gameObject()->AddComponent<MultiplayerMode>();
  // Shows the flag's present value without raising a change, so building the menu never rewrites
  // it. With no network manager the toggle stays off, as MakeToggle left it.
  if (NetworkManager* network = framework::GameContext::NetworkManager()) toggle->SetIsOnWithoutNotify(network->isMultiplayer);
  Ref<MultiplayerMode> modeRef(mode);
  toggle->onValueChanged.Add([modeRef](bool on) {
    if (modeRef) modeRef->MultiplayerModeState(on);
  });
}

}  // namespace

// Fills the view and hands its parts to the front menu. The view, the main view and the front menu
// are used without a null check and must exist.
void MultiplayerViewBuilder::Build(garage::CanvasScreenView* view, garage::CanvasScreenView* mainView,
                                   garage::ScreenView* mapChooser, NetworkMainMenu* front) {
  Transform* root = view->transform();
  BuildServerStatus(root);
  // Has to be set before the front menu's Start runs, because Start binds the player's name only
  // to a field it finds here.
  front->nickNameField = BuildNickName(root);

  front->randomGame = MenuLayout::MakeButton("QuickGameButton", root, {kCentre, {0.0f, 70.0f}, {620.0f, 130.0f}},
                                             "mp_quick_btn", "QUICK GAME", true);
  front->createPrivateGame = MenuLayout::MakeButton(
      "CreatePrivateButton", root, {kCentre, {0.0f, -90.0f}, {620.0f, 110.0f}}, "mp_create_btn", "Create a room");
  front->joinPrivateGame = MenuLayout::MakeButton("JoinPrivateButton", root, {kCentre, {0.0f, -230.0f}, {620.0f, 110.0f}},
                                                  "mp_join_room_btn", "Join by code");
  Ref<NetworkMainMenu> frontRef(front);
  Ref<garage::ScreenView> chooser(mapChooser);
  // The three entry buttons call the front menu, not the panels, so the quick-game and join
  // buttons pass its readiness check first.
  front->randomGame->onClick.Add([frontRef] {
    if (frontRef) frontRef->StartRandomGame();
  });
  front->createPrivateGame->onClick.Add([frontRef, chooser] {
    // This click only opens the map chooser; the room is created later, when a map is confirmed
    // and CreatePrivateRoom runs.
    if (frontRef) frontRef->TryCreatePrivateRoom(chooser.Get());
  });
  front->joinPrivateGame->onClick.Add([frontRef] {
    if (frontRef) frontRef->ConnectToPrivateRoom();
  });

  // The panels are stored in the front menu once their children exist; its entry methods skip any
  // panel whose reference is null.
  front->quickNetworkGame = BuildQuickLobby(root);
  front->privateNetworkGame = BuildPrivateRoom(root);
  front->preloader = BuildPreloader(root, front);
  BuildSwitch(mainView);
}

}  // namespace multiplayer
