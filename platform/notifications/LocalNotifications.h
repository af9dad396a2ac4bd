#pragma once
// LocalNotifications: the device's local notifications, as Android offers them:
// channel groups and channels, the notification permission (asked once, answered
// after the prompt; its request is polled), notifications scheduled for a fire time
// with a number to cancel them by, and cancelling all of the application's.
//
// Scheduled notifications are kept in the data folder ("notifications/scheduled.json")
// and so survive the run, as the system keeps them. Each frame, those whose fire time
// has come (DateTime::Now, which tests can set) are shown: through the desktop's
// notification service when there is a session bus and PlatformSettings allow it, and
// always recorded in "notifications/shown.jsonl" (the format of EventLog). Scheduling
// and cancelling are recorded in "notifications/requests.jsonl". Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "platform/EventLog.h"

namespace platform {

enum class NotificationImportance : int { None = 0, Low = 2, Default = 3, High = 4 };
enum class NotificationPermission : int {
  NotRequested = 0,
  Allowed = 1,
  Denied = 2,
  DeniedDontAskAgain = 3,
  RequestPending = 4,
  NotificationsBlockedForApp = 5,
};
enum class NotificationStyle : int { None = 0, BigPictureStyle = 1, BigTextStyle = 2 };

struct NotificationChannelGroup {
  std::string id;
  std::string name;
};

struct NotificationChannel {
  std::string id;
  std::string name;
  NotificationImportance importance = NotificationImportance::Default;
  std::string description;
  std::string group;
};

struct LocalNotification {
  std::string title;
  std::string text;
  engine::DateTime fireTime;
  NotificationStyle style = NotificationStyle::None;
  // Big-picture style: the picture resource and the text under it.
  std::string bigPicture;
  std::string summaryText;
  bool showWhenCollapsed = false;
};

struct ScheduledNotification {
  int id = 0;
  std::string channel;
  LocalNotification notification;
};

// One permission request; its status stays RequestPending until the prompt answers.
// The service fills it in; callers read Status().
struct NotificationPermissionRequest {
  NotificationPermission Status() const { return status; }

  NotificationPermission status = NotificationPermission::RequestPending;
  int framesLeft = 0;
  NotificationPermission answer = NotificationPermission::Allowed;
};

class LocalNotifications {
 public:
  // Registering again with the same id replaces the entry.
  static void RegisterNotificationChannelGroup(const NotificationChannelGroup& group);
  static void RegisterNotificationChannel(const NotificationChannel& channel);
  static std::vector<NotificationChannel> Channels();
  static std::vector<NotificationChannelGroup> ChannelGroups();

  // Shows the prompt where one is needed; the answer comes in a later frame. Once
  // answered, later requests answer the same at once.
  static std::shared_ptr<NotificationPermissionRequest> RequestPermission();

  // Schedules the notification on a registered channel; answers its number, or -1
  // (logged) without the permission or for an unknown channel.
  static int SendNotification(const LocalNotification& notification, const std::string& channelId);
  static void CancelNotification(int id);
  static void CancelAllNotifications();

  // The notifications waiting for their fire time, by number.
  static std::vector<ScheduledNotification> Scheduled();
  static std::filesystem::path ShownFile();
  static std::filesystem::path RequestsFile();
  static std::vector<EventRecord> ReadShown();

  // ---- test controls ----

  // The prompt's answer and the frames it takes (PlatformSettings' answer after one frame
  // by default); forgets an earlier answer.
  static void SetPermissionAnswer(NotificationPermission answer, int frames = 1);
};

// The name of a permission status ("Allowed", "Denied"...).
std::string NotificationPermissionName(NotificationPermission status);

}  // namespace platform
