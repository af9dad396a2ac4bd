#pragma once
// DailyRewarded: the daily login reward, first in the menu's start-up dialog queue.
// Once a day the menu offers a coin gift; the gifts go round five tiles (1,000, 5,000,
// 10,000, 25,000 and 50,000 coins) and a missed day does not reset the round. The
// remote switch "DAILY_REWARD_ANDROID" (read when the dialog wakes, off when absent)
// turns the offer off.
//
// The record under "dailyRewardData" (DailyRewardData) keeps the day of the last gift
// and the gifts collected. The very first run only writes it (the day before today),
// so the first offer comes at the next menu start. While the offer shows the queue
// waits; the collect button pays the gift once and lets the queue go on. Each first
// write and each collection schedules the "come back" notification for a day later.

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "garage/menu/IDialog.h"
#include "quests/dailyreward/DailyRewardData.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine
namespace economy {
class GameNotificationManager;
class RemoteConfigProvider;
}  // namespace economy

namespace quests {

class DailyRewardedSelector;

class DailyRewarded : public engine::Behaviour, public garage::IDialog {
 public:
  static constexpr const char* RemoteDailyRewardedAndroid = "DAILY_REWARD_ANDROID";
  static constexpr const char* kNotificationId = "Lns_Daily_Reward";
  static constexpr const char* kNotificationPicture = "push_1";

  std::string dailyRewardDataKey = "dailyRewardData";
  std::string adsShownCountKey = "adsShownCount";
  engine::Ref<engine::Canvas> m_rootCanvas;
  engine::Ref<engine::RectTransform> m_collectButton;
  std::array<engine::Ref<DailyRewardedSelector>, DailyRewardData::kTiles> m_rewardDayImage;
  std::array<int, DailyRewardData::kTiles> m_rewards{1000, 5000, 10000, 25000, 50000};

  void Show() override;
  // Lets the queue go on; the canvas is left as it is.
  void Close() override;
  // The collect button: pays today's gift while the offer is open.
  void CollectDailyReward();

  bool IsEnabled() const { return _isEnabled; }
  // True from the offer's show until its gift is collected.
  bool IsOfferOpen() const { return m_offerOpen; }
  const DailyRewardData& data() const { return m_dailyRewardData; }

  void Awake() override;

 private:
  void Write(const DailyRewardData& data);
  void ShowOffer();
  void SendNotification();
  int AdsShownCount() const;

  bool _isEnabled = false;
  bool m_offerOpen = false;
  DailyRewardData m_dailyRewardData;
  engine::Ref<economy::GameNotificationManager> _notificationManager;
  engine::Ref<economy::RemoteConfigProvider> _remoteConfigProvider;
};

}  // namespace quests
