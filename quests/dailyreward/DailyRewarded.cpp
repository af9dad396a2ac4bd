/*
 * Runs the daily login gift. Awake must come before Show, since it decides whether the feature is
 * on; Show then compares the stored record with today and either opens the offer or raises Closed.
 * CollectDailyReward pays the open offer, advances the record and closes. m_dailyRewardData
 * mirrors the stored JSON, and m_offerOpen is what allows a payment.
 */
#include "quests/dailyreward/DailyRewarded.h"

#include <exception>
#include <string>

#include "content/localization/LocalizationManager.h"
#include "economy/analytics/AnalyticsEvents.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/analytics/PlayerAnalytics.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/notifications/GameNotification.h"
#include "economy/notifications/GameNotificationManager.h"
#include "economy/remoteconfig/RemoteConfigProvider.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/context/GameContext.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/data/JsonData.h"
#include "quests/dailyreward/DailyRewardedSelector.h"

namespace quests {

namespace {

constexpr float kPassedTileAlpha = 0.2f;

// False for text that is not a JSON object of the record's shape.
bool ParseRecord(const std::string& text, DailyRewardData& out) {
  auto doc = engine::JsonReader::Parse<framework::JsonData::Json>(text);
  if (!doc || !doc->is_object()) return false;
  // The conversion throws when a field has the wrong type. The assignment happens only after it
  // succeeds, so out is unchanged on failure.
  try {
    out = doc->get<DailyRewardData>();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void SetCanvas(const engine::Ref<engine::Canvas>& canvas, bool on) {
  if (canvas) canvas->SetEnabled(on);
}

}  // namespace

void DailyRewarded::Awake() {
  _notificationManager = framework::GameContext::NotificationManager();
  _remoteConfigProvider = framework::GameContext::RemoteConfigProvider();
  // Without a config provider the feature stays off.
  _isEnabled = _remoteConfigProvider && _remoteConfigProvider->GetBool(RemoteDailyRewardedAndroid);
}

int DailyRewarded::AdsShownCount() const { return engine::PlayerPrefs::GetInt(adsShownCountKey, 0); }

// Changes the record in memory and in the preferences together, and saves at once rather than
// leaving it to a later save.
void DailyRewarded::Write(const DailyRewardData& data) {
  m_dailyRewardData = data;
  engine::PlayerPrefs::SetString(dailyRewardDataKey, framework::JsonData::ToJson(data));
  engine::PlayerPrefs::Save();
}

// Every path ends either with an open offer or with Closed raised, so a listener that waits for
// Closed also goes on when there is nothing to show.
void DailyRewarded::Show() {
  if (!_isEnabled) {
    Close();
    return;
  }
  const engine::DateTime today = engine::DateTime::Now();
  const int ads = AdsShownCount();
  // The record written here is dated yesterday: a first run on 5 March stores 4 March, so the next
  // Show finds no gift for today and opens the offer, even on the same day.
  if (!engine::PlayerPrefs::HasKey(dailyRewardDataKey)) {
    // The first run: the first offer comes at the next menu start.
    Write(DailyRewardData::BeforeDay(today, ads));
    Close();
    SendNotification();
    return;
  }
  DailyRewardData stored;
  if (!ParseRecord(engine::PlayerPrefs::GetString(dailyRewardDataKey), stored)) {
    // Unlike the first run this does not return: the fresh record is dated yesterday, so the check
    // below opens the offer at once, from tile 0.
    engine::Debug::LogError("DailyRewarded: the stored daily reward record is unreadable; the round starts again");
    Write(DailyRewardData::BeforeDay(today, ads));
  } else {
    m_dailyRewardData = stored;
  }
  // Only the same day blocks the offer. Missed days do not reset the round: a record of 5 March
  // with rewardIndex 3 still offers tile 3 on 9 March.
  if (!m_dailyRewardData.IsDay(today)) {
    ShowOffer();
    return;
  }
  // Today's gift is collected already.
  m_offerOpen = false;
  SetCanvas(m_rootCanvas, false);
  Close();
}

// Marks the tiles before the current one as passed and leaves the later ones untouched. With
// rewardIndex 8 the current tile is 3, so tiles 0, 1 and 2 are dimmed. A missing tile is skipped.
void DailyRewarded::ShowOffer() {
  SetCanvas(m_rootCanvas, true);
  const int index = m_dailyRewardData.TileIndex();
  for (int i = 0; i < index; ++i) {
    if (DailyRewardedSelector* tile = m_rewardDayImage[i].Get()) {
      tile->SetDeactive();
      tile->SetAlphaForCanvasGroup(kPassedTileAlpha);
    }
  }
  DailyRewardedSelector* current = m_rewardDayImage[index].Get();
  if (current) current->SetActive();
  if (current && m_collectButton) {
    if (auto* tile = current->GetComponent<engine::RectTransform>()) {
      // Only x follows the current tile; the button keeps its own height.
      m_collectButton->SetAnchoredPosition(
          engine::Vector2(tile->AnchoredPosition().x, m_collectButton->AnchoredPosition().y));
    }
  }
  m_offerOpen = true;
  economy::AnalyticsManager::Log(economy::AnalyticsEvents::LogScreen, "DailyRewarded_show");
}

void DailyRewarded::Close() { Closed.Invoke(); }

void DailyRewarded::CollectDailyReward() {
  if (!gameObject()->ActiveInHierarchy()) return;
  // Paid only while today's offer is open: a second tap or call pays nothing.
  const engine::DateTime today = engine::DateTime::Now();
  // The day is read afresh, not kept from Show. An offer opened on 5 March and collected after
  // midnight is recorded for 6 March, and so counts as that day's gift.
  if (!m_offerOpen || m_dailyRewardData.IsDay(today)) return;
  // Cleared before the payment and the events, so a call made from one of their handlers pays
  // nothing.
  m_offerOpen = false;
  // Read before Write advances rewardIndex: with 4 collected this pays m_rewards[4], and the
  // record then holds 5, whose tile is 0 again.
  const int amount = m_rewards[m_dailyRewardData.TileIndex()];
  // The record is saved before the coins are added, so a stop in between cannot lead to the same
  // gift being paid twice.
  Write(DailyRewardData::ForDay(today, m_dailyRewardData.rewardIndex + 1, AdsShownCount()));
  SetCanvas(m_rootCanvas, false);
  if (framework::GameContext::HasInstance()) {
    if (economy::CurrencyManager* coins = framework::GameContext::CurrencyManager()) {
      coins->AddCurrency(economy::CurrencyType::Coins, amount);
    }
    economy::PlayerAnalytics::MoreMoney("DailyReward", amount);
  }
  Close();
  SendNotification();
  economy::AnalyticsManager::Log(economy::AnalyticsEvents::LogScreen, "DailyRewarded_close");
}

void DailyRewarded::SendNotification() {
  economy::GameNotificationManager* manager = _notificationManager.Get();
  if (!manager) return;
  // The id is the same each time, so the pending reminder is cancelled before a new one is sent.
  manager->CancelNotification(kNotificationId);
  economy::AndroidGameNotification notice;
  notice.Id = kNotificationId;
  notice.Title = content::LocalizationManager::GetString(
      engine::Random::Value() < 0.5f ? "daily_reward_notify_title0" : "daily_reward_notify_title1");
  notice.Text = content::LocalizationManager::GetString("daily_reward_notify_text0");
  // One day from this moment, not the start of the next day: a gift collected at 21:30 brings the
  // reminder at 21:30 tomorrow.
  notice.FireTime = engine::DateTime::Now().AddDays(1);
  notice.Style = platform::NotificationStyle::BigPictureStyle;
  notice.BigPicture = kNotificationPicture;
  manager->SendNotification(notice);
  framework::WYNDebugExtensions::Log(framework::WYNDebug::Game, "[Notification] send notification");
}

}  // namespace quests
