#pragma once
// NetworkMainMenu: the front of the menu's multiplayer view. Its buttons connect to
// the room service (with the connection preloader shown meanwhile), open the
// quick-game lobby or the private-room panel, and a map chosen in multiplayer mode
// opens a private room on it (MenuManager::OnMapSelected). When it starts it binds
// the nickname field to the player's name.
//
// Until the service is connected and ready, every entry only connects: the player
// presses again once the preloader has gone.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}
namespace garage {
class ScreenView;
}

namespace multiplayer {

class ConnectionPreloader;
class InputFieldView;
class NetworkManager;
class PrivateNetworkGame;
class QuickNetworkGame;

class NetworkMainMenu : public engine::Behaviour {
 public:
  engine::Ref<ConnectionPreloader> preloader;
  engine::Ref<InputFieldView> nickNameField;
  engine::Ref<QuickNetworkGame> quickNetworkGame;
  engine::Ref<PrivateNetworkGame> privateNetworkGame;
  engine::Ref<engine::Button> randomGame, createPrivateGame, joinPrivateGame;  // bound in the view
  engine::Ref<NetworkManager> _networkManager;

  // The quick-game button: into the quick-game lobby.
  void StartRandomGame();
  // Shows the preloader and connects, unless connected and ready (or connecting) already.
  void ConnectToServer();
  // The map chooser's confirmation in multiplayer mode: a private room on the chosen map.
  void CreatePrivateRoom();
  // The join button: the private-room panel's code entry.
  void ConnectToPrivateRoom();
  // The create button: to the view where the room's map is chosen.
  void TryCreatePrivateRoom(garage::ScreenView* view);
  // The preloader's close button.
  void CloseConnectionPreloader();

  void Awake() override;
  void Start() override;

 private:
  bool IsReady() const;
  // True when connected and ready; otherwise connects and answers false.
  bool ReadyOrConnect();
};

}  // namespace multiplayer
