/*
 * Puts off creating the notification platform until the first send, and until the ad manager, if
 * there is one, has initialized. Calls made before then are queued as operations and replayed in
 * order on the new platform; later calls go straight to it. Only a send starts the initialization;
 * cancels just join the queue.
 */
#include "economy/notifications/GameNotificationManager.h"

#include "economy/ads/AdManager.h"
#include "economy/notifications/AndroidNotificationPlatform.h"
#include "engine/core/GameObject.h"

namespace economy {

void GameNotificationManager::SendNotification(const GameNotification& notification) {
  if (!m_initialized) BeginInitialization();
  if (m_platform) {
    m_platform->SendNotification(notification);
    return;
  }
  // The queued operation owns a copy, since the caller's reference need not outlive this call.
  auto copy = notification.Clone();
  m_beforePlatform.push_back([copy](INotificationPlatform& platform) { platform.SendNotification(*copy); });
}

void GameNotificationManager::CancelNotification(const std::string& id) {
  if (m_platform) {
    m_platform->CancelNotification(id);
    return;
  }
  m_beforePlatform.push_back([id](INotificationPlatform& platform) { platform.CancelNotification(id); });
}

void GameNotificationManager::CancelAllNotifications() {
  if (m_platform) {
    m_platform->CancelAllNotifications();
    return;
  }
  m_beforePlatform.push_back([](INotificationPlatform& platform) { platform.CancelAllNotifications(); });
}

void GameNotificationManager::BeginInitialization() {
  if (m_initializing || m_initialized) return;
  // Returns before m_initializing is set, so a send made once the object is active can start the
  // initialization.
  if (!gameObject()->ActiveInHierarchy()) return;
  m_initializing = true;
  StartRoutine(LazyInitialize());
}

engine::Routine GameNotificationManager::LazyInitialize() {
  const AdManager* ads = AdManager::Instance();
  if (ads && !ads->IsAdsManagerInitialized()) {
    // The ad manager is looked up anew at each check because it may disappear during the wait; its
    // absence ends the wait too.
    co_await engine::WaitUntil([] {
      const AdManager* current = AdManager::Instance();
      return !current || current->IsAdsManagerInitialized();
    });
  }
  co_await Initialize();
}

engine::Routine GameNotificationManager::Initialize() {
  m_platform = std::make_unique<AndroidNotificationPlatform>(ChannelGroupId, ChannelGroupName, ChannelId, ChannelName,
                                                             platform::NotificationImportance::Default,
                                                             ChannelDescription);
  auto waiting = std::move(m_beforePlatform);
  m_beforePlatform.clear();
  // Runs before permission is requested: replayed sends land in the platform's cache, and the
  // request below schedules them if it is allowed.
  for (auto& operation : waiting) operation(*m_platform);
  co_await m_platform->RequestNotificationPermission();
  co_await engine::NextFrame{};
  // Set only after the permission answer. Until then m_initializing keeps further sends from
  // starting a second initialization.
  m_initialized = true;
  m_initializing = false;
}

}  // namespace economy
