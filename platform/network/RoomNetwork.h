#pragma once
// RoomNetwork: the game's one connection to the room service (a RoomClient), kept for
// the engine run. It pumps the client once per frame before the behaviours, so every
// callback, event and state arrives on the main thread; sends the state streams of
// the local player's network objects at the serialization rate after the frame's
// late updates; and hands every callback to the registered callback targets.
//
// It also keeps what the game's multiplayer code relies on from the service: the
// registry of network objects, the automatic scene sync switch and its level check
// (set by the game, run when the local player enters a room, when the room's
// properties change and when the switch goes on inside a room), the pause of
// incoming messages during a level load (held until the next scene has loaded, or
// until the load is given up), and the best region stored on the device.
//
// The address and application id come from PlatformSettings ("rooms"); the game
// version from the caller.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "platform/rooms/RoomClient.h"
#include "platform/rooms/RoomClientListener.h"

namespace platform {

class NetworkView;

class RoomNetwork {
 public:
  RoomNetwork() = delete;

  // The run's client (made on first use after Engine::Init).
  static rooms::RoomClient& Client();

  // Callback targets hear every callback of the client, in registration order.
  static void AddCallbackTarget(rooms::RoomClientListener* target);
  static void RemoveCallbackTarget(rooms::RoomClientListener* target);

  // Connects with the platform settings: their fixed region, else the stored best
  // region, else the measured best.
  static bool ConnectUsingSettings(const std::string& gameVersion);
  // The region becomes the fixed region of this and every later connection.
  static bool ConnectToRegion(const std::string& region, const std::string& gameVersion);
  static void Disconnect();
  static bool ReconnectAndRejoin();
  // Forgets the best region stored on the device, so that the next connection measures again.
  static void ForgetBestRegion();

  static int SerializationRate();
  static void SetSerializationRate(int perSecond);
  static bool AutomaticallySyncScene();
  static void SetAutomaticallySyncScene(bool on);
  static void SetLevelCheck(std::function<void()> check);

  static bool IsMessageQueueRunning();
  static void SetIsMessageQueueRunning(bool running);
  // A level load holds the incoming messages until that scene has loaded.
  static void PauseForLevelLoad(const std::string& sceneName);
  // The level load ended another way (it failed): the messages flow again.
  static void ResumeAfterLevelLoad();
  static bool LevelLoadPaused();
  static void SetLevelLoadingOperation(std::shared_ptr<engine::AsyncOperation> operation);
  static const std::shared_ptr<engine::AsyncOperation>& LevelLoadingOperation();
  // The application is quitting: no level load starts.
  static bool IsQuitting();

  // The server's clock now, seconds and milliseconds.
  static double ServerTime();
  static std::uint32_t ServerTimestamp();

  // Gives the view a free id of the local player's range; false outside a room or
  // when none is free.
  static bool AllocateViewID(NetworkView& view);
  static NetworkView* FindView(int viewId);

 private:
  friend class NetworkView;
  static bool Register(NetworkView& view, int viewId);
  static void Unregister(NetworkView& view);
};

}  // namespace platform
