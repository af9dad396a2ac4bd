/*
 * Routes the multiplayer view's buttons to the room service and the lobby panels. Entries that
 * need the service go through ReadyOrConnect, which either lets them open their panel or starts a
 * connection and ends the press there. A press is not remembered, so nothing opens by itself once
 * the connection is ready.
 */
#include "multiplayer/lobby/NetworkMainMenu.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "framework/context/GameContext.h"
#include "garage/menu/MenuManager.h"
#include "garage/views/ScreenViewManager.h"
#include "multiplayer/NetworkManager.h"
#include "multiplayer/lobby/ConnectionPreloader.h"
#include "multiplayer/lobby/InputFieldView.h"
#include "multiplayer/lobby/NickNameInputFieldPresenter.h"
#include "multiplayer/lobby/PrivateNetworkGame.h"
#include "multiplayer/lobby/QuickNetworkGame.h"
#include "platform/network/RoomNetwork.h"

namespace multiplayer {

void NetworkMainMenu::Awake() { _networkManager = framework::GameContext::NetworkManager(); }

void NetworkMainMenu::Start() {
  if (InputFieldView* field = nickNameField.Get()) {
    // The presenter writes the stored name into the field as it is constructed; the view then
    // keeps it alive through its shared pointer.
    field->Init(std::make_shared<NickNameInputFieldPresenter>(field, framework::GameContext::GameSession()));
  }
}

bool NetworkMainMenu::IsReady() const { return _networkManager && _networkManager->IsConnectedAndReady(); }

bool NetworkMainMenu::ReadyOrConnect() {
  if (IsReady()) return true;
  ConnectToServer();
  return false;
}

void NetworkMainMenu::ConnectToServer() {
  if (IsReady()) return;
  // Shown even when a connection is already under way, so a second press brings the preloader back
  // without starting another connection.
  if (preloader) preloader->gameObject()->SetActive(true);
  // A connection on its way to the master server is left to finish.
  const auto state = platform::RoomNetwork::Client().State();
  const bool connecting = state == platform::rooms::ClientState::Connecting ||
                          state == platform::rooms::ClientState::Authenticating ||
                          state == platform::rooms::ClientState::SelectingRegion;
  if (!connecting && _networkManager) _networkManager->ConnectToMasterServer();
}

void NetworkMainMenu::StartRandomGame() {
  if (!ReadyOrConnect()) return;
  if (QuickNetworkGame* quick = quickNetworkGame.Get()) {
    // The lobby is built hidden, so it is activated before it is asked to find a room.
    quick->gameObject()->SetActive(true);
    quick->JoinRandomOrCreateRoom();
  }
}

void NetworkMainMenu::CreatePrivateRoom() {
  if (!ReadyOrConnect()) return;
  if (PrivateNetworkGame* room = privateNetworkGame.Get()) {
    room->gameObject()->SetActive(true);
    room->CreateRoom();
  }
}

void NetworkMainMenu::ConnectToPrivateRoom() {
  if (!ReadyOrConnect()) return;
  if (PrivateNetworkGame* room = privateNetworkGame.Get()) {
    room->gameObject()->SetActive(true);
    room->ShowJoinRoomView();
  }
}

// Needs no connection: readiness is checked after the map is chosen, in CreatePrivateRoom. Without
// a menu or view manager nothing happens.
void NetworkMainMenu::TryCreatePrivateRoom(garage::ScreenView* view) {
  garage::MenuManager* menu = garage::MenuManager::Instance();
  if (garage::ScreenViewManager* views = menu ? menu->screenViewManager() : nullptr) views->TransitionTo(view);
}

void NetworkMainMenu::CloseConnectionPreloader() {
  if (_networkManager) _networkManager->DisconnectFromServer();
}

}  // namespace multiplayer
