#pragma once
// AndroidNotificationPlatform: the game's notifications on the device's local
// notifications: one channel group and one channel (registered when it is made), the
// notification permission, and the system's number of each scheduled notification
// kept in the preference store under the notification's id.
//
// Until the permission is Allowed, notifications wait in a cache, one per id (a later
// one replaces an earlier one); when it is, the cache is scheduled. Each answer of the
// permission that differs from the stored one ("NotificationServiceStatus") is
// reported once to analytics as "push_info".

#include <map>
#include <memory>
#include <string>

#include "economy/notifications/INotificationPlatform.h"
#include "platform/notifications/LocalNotifications.h"

namespace economy {

class AndroidNotificationPlatform : public INotificationPlatform {
 public:
  static constexpr const char* StatusPrefs = "NotificationServiceStatus";

  AndroidNotificationPlatform(std::string id, std::string name, std::string channelId, std::string channelName,
                              platform::NotificationImportance importance, std::string description);

  void SendNotification(const GameNotification& notification) override;
  void CancelNotification(const std::string& id) override;
  void CancelAllNotifications() override;
  bool IsNotificationAllowed() const override { return PermissionStatus == platform::NotificationPermission::Allowed; }
  engine::Routine RequestNotificationPermission() override;

  const std::string ID;
  const std::string Name;
  const std::string ChannelId;
  const std::string ChannelName;
  const platform::NotificationImportance Importance;
  const std::string Description;
  platform::NotificationPermission PermissionStatus = platform::NotificationPermission::NotRequested;

  // The notifications waiting for the permission, by id.
  const std::map<std::string, std::shared_ptr<GameNotification>>& CachedNotifications() const {
    return _cachedNotifications;
  }

 private:
  void ReportPermission(platform::NotificationPermission status);

  std::map<std::string, std::shared_ptr<GameNotification>> _cachedNotifications;
};

}  // namespace economy
