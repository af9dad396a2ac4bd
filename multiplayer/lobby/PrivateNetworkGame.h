#pragma once
// PrivateNetworkGame: the private-room panel. A hidden room of up to four players
// that friends meet in by its code (PrivateRoomCode).
//
// The creator has chosen a map first; creating makes the room in the current region
// under a new code and shows the code, the two room rules (player cars collide,
// "pFF"; no-crash game, "nCg") and, once every player in a room of two or more has
// marked itself ready ("pr"), the start button. Starting loads the chosen map for the
// whole room through the room's scene sync. A joining player types the code: the
// panel reads the region from it, moves the connection there when needed and joins
// the room by name; it then waits for the master's start. A failed create shows the
// retry view, a failed join the code entry again with the error blinking.
//
// It hears the room service while enabled.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/rooms/RoomClientListener.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

namespace multiplayer {

class NetworkManager;

class PrivateNetworkGame : public engine::Behaviour, public platform::rooms::RoomClientListener {
 public:
  static constexpr int kMaxPlayers = 4;
  // A new code is drawn this often when the service already has a room of that name.
  static constexpr int kCreateAttempts = 3;
  static constexpr int kErrorBlinks = 12;
  static constexpr float kErrorBlinkSeconds = 0.2f;

  std::vector<std::string> regions;
  engine::Ref<engine::GameObject> loader;         // the waiting indicator
  engine::Ref<engine::GameObject> roomView;       // code, players, rules, start
  engine::Ref<engine::GameObject> joinRoomView;   // the code entry
  engine::Ref<engine::GameObject> createRetry;    // shown when creating failed
  engine::Ref<engine::GameObject> errorText;      // blinks when joining failed
  engine::Ref<engine::Text> enterCodeText;        // shows the room's code
  engine::Ref<engine::Button> startGameButton;    // the master's start
  engine::Ref<engine::Toggle> friendlyFireToggle;  // "pFF"
  engine::Ref<engine::Toggle> noCrashGameToggle;   // "nCg"
  engine::Ref<NetworkManager> _networkManager;
  engine::RoutineHandle _createRoomroutine, _joinToRoomroutine;

  PrivateNetworkGame();

  void CreateRoom();
  void ShowJoinRoomView();
  // The join button, with the typed code (surrounding blanks are dropped).
  void JoinToRoom(const std::string& code);
  // The master's start button.
  void StartGame();
  // The panel's close button.
  void CloseAndLeaveRoom();
  void EnablePlayerCarsCollision(bool enabled);
  void EnableNoCrashGame(bool enabled);
  void SetInitialPlayerProperties();
  void UpdatePlayerReadyStatus();
  // Master: the start button shows exactly when every player is ready.
  void UpdateStartGameButton();
  // Two or more players in the room, each with "pr" true.
  bool CheckAllPlayerReady() const;
  // The room's scene sync tells a joined player to load the map.
  void LoadScene(const std::string& sceneName);

  // The code of the room this panel created last; empty before.
  const std::string& CreatedCode() const { return _createdCode; }
  bool IsBusy() const { return _createRoomroutine.IsRunning() || _joinToRoomroutine.IsRunning(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnCreateRoomFailed(platform::rooms::RoomErrorCode code, const std::string& message) override;
  void OnJoinRoomFailed(platform::rooms::RoomErrorCode code, const std::string& message) override;
  void OnPlayerEnteredRoom(const platform::rooms::RoomPlayer& player) override;
  void OnPlayerLeftRoom(const platform::rooms::RoomPlayer& player) override;
  void OnPlayerPropertiesUpdate(const platform::rooms::RoomPlayer& player,
                                const platform::rooms::RoomTable& changed) override;
  void OnMasterClientSwitched(const platform::rooms::RoomPlayer* newMaster) override;

 private:
  engine::Routine CreateRoutine();
  engine::Routine JoinRoutine(std::string code);
  engine::Routine ErrorBlink();
  void StartErrorBlink();
  // Sends the create of a room under a new code; false (logged) when none can be made.
  bool SendCreate();
  void SetRulesShown(bool shown);
  void SetStartButtonShown(bool shown);
  void SubscribeSceneSync();
  void UnsubscribeSceneSync();

  std::string _createdCode;
  bool _nameTaken = false;  // the service refused the last create: a room of that name exists
  engine::RoutineHandle _errorBlink;
};

}  // namespace multiplayer
