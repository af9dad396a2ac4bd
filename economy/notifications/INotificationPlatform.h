#pragma once
// INotificationPlatform: what the game's notification manager asks of the device's
// local notifications.

#include <string>

#include "engine/core/Routine.h"
#include "economy/notifications/GameNotification.h"

namespace economy {

class INotificationPlatform {
 public:
  virtual ~INotificationPlatform() = default;
  virtual void SendNotification(const GameNotification& notification) = 0;
  virtual void CancelNotification(const std::string& id) = 0;
  virtual void CancelAllNotifications() = 0;
  virtual bool IsNotificationAllowed() const = 0;
  // Asks for the permission and ends once it is answered.
  virtual engine::Routine RequestNotificationPermission() = 0;
};

}  // namespace economy
