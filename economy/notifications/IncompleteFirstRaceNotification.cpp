/*
 * Schedules a single reminder under a fixed id, replaced at each start while the ride preference
 * is missing.
 */
#include "economy/notifications/IncompleteFirstRaceNotification.h"

#include "economy/notifications/GameNotificationManager.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/context/GameContext.h"

namespace economy {

void IncompleteFirstRaceNotification::Awake() { _notificationManager = framework::GameContext::NotificationManager(); }

void IncompleteFirstRaceNotification::Start() {
  GameNotificationManager* manager = _notificationManager.Get();
  if (!manager) return;
  // The manager keeps calls in order while its platform is not made yet, so this cancel, coming
  // first, cannot remove the reminder sent below.
  manager->CancelNotification(Key);
  if (engine::PlayerPrefs::HasKey(RacedPrefs)) return;
  AndroidGameNotification reminder;
  reminder.Id = Key;
  reminder.Title = Title;
  reminder.Text = Text;
  reminder.FireTime = engine::DateTime::Now().AddDays(1);
  reminder.Style = platform::NotificationStyle::BigPictureStyle;
  reminder.BigPicture = Picture;
  manager->SendNotification(reminder);
}

}  // namespace economy
