#pragma once
// GameNotificationManager: the game's local notifications by id, a component of the
// persistent systems object (GameContext::NotificationManager). The platform is made
// lazily by the first send, once the ad manager has finished its own start-up (at
// once when there is no ad manager or it has): the channel is registered, the
// permission asked for, and one frame after the answer the manager is Initialized.
// The set-up runs once however many sends ask for it.
//
// Sends and cancels made before the platform exists are kept, in order, and handed to
// it when it is made, so none is lost; after that, sends go to the platform (which
// holds them until the permission is granted) and cancels go straight through.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/notifications/INotificationPlatform.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace economy {

class GameNotificationManager : public engine::Behaviour {
 public:
  // The channel of every notification of the game.
  static constexpr const char* ChannelGroupId = "Lns2021";
  static constexpr const char* ChannelGroupName = "Lns2021 notifications";
  static constexpr const char* ChannelId = "Lns2021_channel";
  static constexpr const char* ChannelName = "Lns2021 Channel";
  static constexpr const char* ChannelDescription = "Lns game notifications";

  void SendNotification(const GameNotification& notification);
  void CancelNotification(const std::string& id);
  void CancelAllNotifications();

  bool Initialized() const { return m_initialized; }
  INotificationPlatform* Platform() const { return m_platform.get(); }

 private:
  void BeginInitialization();
  engine::Routine LazyInitialize();
  engine::Routine Initialize();

  bool m_initialized = false;
  bool m_initializing = false;
  std::unique_ptr<INotificationPlatform> m_platform;
  std::vector<std::function<void(INotificationPlatform&)>> m_beforePlatform;
};

}  // namespace economy
