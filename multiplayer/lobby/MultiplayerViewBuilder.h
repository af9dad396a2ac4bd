#pragma once
// MultiplayerViewBuilder: fills the menu's multiplayer view and puts the multiplayer
// switch ("MultiplayerToggle", with its MultiplayerMode) on the main view. The view's
// objects, by the names other code looks up:
//   "ServerStatus" with "PlayersOnlineText", "RoomsText", "RegionText", "PingText";
//   "NickNameField" (the player's name, InputFieldView over an input field);
//   "QuickGameButton", "CreatePrivateButton" (on to the map chooser, whose GO opens
//     the room), "JoinPrivateButton";
//   "QuickGameLobby" (QuickNetworkGame, hidden at first): "PlayerList" with
//     "PlayerIcon0".."PlayerIcon3", "LobbyClock", "QueueText", "LoadIndicator",
//     "LeaveButton";
//   "PrivateRoom" (PrivateNetworkGame, hidden at first): "Loader"; "RoomView" with
//     "RoomCodeText", "RoomPlayers", "CollideToggle", "NoCrashToggle", "StartButton";
//     "JoinRoomView" with "CodeField", "JoinButton", "ErrorText"; "CreateRetry" with
//     "RetryButton"; "CloseButton";
//   "ConnectionPreloader" (hidden at first) with "CancelButton".

namespace garage {
class CanvasScreenView;
class ScreenView;
}  // namespace garage

namespace multiplayer {

class NetworkMainMenu;

class MultiplayerViewBuilder {
 public:
  MultiplayerViewBuilder() = delete;

  // `mapChooser` is where a private room's map is chosen.
  static void Build(garage::CanvasScreenView* view, garage::CanvasScreenView* mainView, garage::ScreenView* mapChooser,
                    NetworkMainMenu* front);
};

}  // namespace multiplayer
