/*
 * Schedules, cancels and caches notifications on the device. PermissionStatus decides the path of
 * a send: until it is Allowed a copy goes into the cache, afterwards the notification goes to the
 * system and the number it returns is stored under the game's id. Cancelling looks that number up
 * again. RequestNotificationPermission is what updates the status, schedules the cached entries
 * and passes the answer on for reporting.
 */
#include "economy/notifications/AndroidNotificationPlatform.h"

#include "economy/analytics/AnalyticsManager.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/logging/WYNDebugExtensions.h"

namespace economy {

using platform::NotificationPermission;

AndroidNotificationPlatform::AndroidNotificationPlatform(std::string id, std::string name, std::string channelId,
                                                         std::string channelName,
                                                         platform::NotificationImportance importance,
                                                         std::string description)
    : ID(std::move(id)),
      Name(std::move(name)),
      ChannelId(std::move(channelId)),
      ChannelName(std::move(channelName)),
      Importance(importance),
      Description(std::move(description)) {
  // The channel refers to the group by ID, so the group is registered first. The members are used
  // here because the parameters have already been moved from.
  platform::LocalNotifications::RegisterNotificationChannelGroup({ID, Name});
  platform::LocalNotifications::RegisterNotificationChannel({ChannelId, ChannelName, Importance, Description, ID});
}

void AndroidNotificationPlatform::SendNotification(const GameNotification& notification) {
  if (PermissionStatus != NotificationPermission::Allowed) {
    // A clone is kept because the caller's object may be gone by the time permission arrives;
    // Clone also preserves the Android fields, which a copy through the base type would lose.
    _cachedNotifications[notification.Id] = notification.Clone();
    return;
  }
  platform::LocalNotification built;
  built.title = notification.Title;
  built.text = notification.Text;
  built.fireTime = notification.FireTime;
  // A plain GameNotification is sent with title, text and time only; the style and picture need
  // the Android type.
  if (const auto* android = dynamic_cast<const AndroidGameNotification*>(&notification)) {
    built.style = android->Style;
    if (!android->BigPicture.empty()) {
      built.bigPicture = android->BigPicture;
      built.summaryText = notification.Text;
      built.showWhenCollapsed = true;
    }
  }
  const int number = platform::LocalNotifications::SendNotification(built, ChannelId);
  // A negative number is not stored, so a later cancel of this id does not pick it up.
  if (number >= 0) engine::PlayerPrefs::SetInt(notification.Id, number);
}

void AndroidNotificationPlatform::CancelNotification(const std::string& id) {
  if (!engine::PlayerPrefs::HasKey(id)) {
    // An information line of the game's log channel: a reminder that was never scheduled is usual.
    framework::WYNDebugExtensions::Log(framework::WYNDebug::Game, "Notification with " + id + " not found.");
    return;
  }
  platform::LocalNotifications::CancelNotification(engine::PlayerPrefs::GetInt(id));
  // Once cancelled, the number is forgotten, so a second cancel of the same id ends at the test
  // above.
  engine::PlayerPrefs::DeleteKey(id);
}

void AndroidNotificationPlatform::CancelAllNotifications() { platform::LocalNotifications::CancelAllNotifications(); }

engine::Routine AndroidNotificationPlatform::RequestNotificationPermission() {
  // Checks the request once a frame while it is pending, so the game keeps running during the
  // system's prompt.
  auto request = platform::LocalNotifications::RequestPermission();
  while (request->Status() == NotificationPermission::RequestPending) co_await engine::NextFrame{};
  // Must be set before the cached entries are sent, as SendNotification would otherwise put them
  // back in the cache.
  PermissionStatus = request->Status();
  if (PermissionStatus == NotificationPermission::Allowed) {
    const auto cached = _cachedNotifications;  // the cache keeps its entries
    for (const auto& [id, notification] : cached) SendNotification(*notification);
  }
  ReportPermission(PermissionStatus);
}

// The stored status limits reports to changes: Denied on two starts in a row logs one event, and a
// later Allowed logs another. -1 stands in when nothing is stored yet. Statuses outside the listed
// four are stored without an event.
void AndroidNotificationPlatform::ReportPermission(NotificationPermission status) {
  const int last = engine::PlayerPrefs::GetInt(StatusPrefs, -1);
  if (static_cast<int>(status) == last) return;
  switch (status) {
    case NotificationPermission::Allowed:
    case NotificationPermission::Denied:
    case NotificationPermission::DeniedDontAskAgain:
    case NotificationPermission::NotificationsBlockedForApp:
      AnalyticsManager::Log("push_info", platform::NotificationPermissionName(status));
      break;
    default:
      break;
  }
  engine::PlayerPrefs::SetInt(StatusPrefs, static_cast<int>(status));
}

}  // namespace economy
