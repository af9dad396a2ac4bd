#pragma once
// GameNotification: a local notification by the game's id (also its preference key),
// with its title, text and local fire time. AndroidGameNotification adds the style and
// the big picture (a picture resource the application carries for notifications).

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "platform/notifications/LocalNotifications.h"

namespace economy {

struct GameNotification {
  std::string Id;
  std::string Title;
  std::string Text;
  engine::DateTime FireTime;

  virtual ~GameNotification() = default;
  virtual std::shared_ptr<GameNotification> Clone() const { return std::make_shared<GameNotification>(*this); }
};

struct AndroidGameNotification : GameNotification {
  platform::NotificationStyle Style = platform::NotificationStyle::None;
  std::string LargeIcon;  // not used by the platform
  std::string BigPicture;

  std::shared_ptr<GameNotification> Clone() const override {
    return std::make_shared<AndroidGameNotification>(*this);
  }
};

}  // namespace economy
