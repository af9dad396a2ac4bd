/*
 * Turns game facts into named events with fields and hands them to AnalyticsManager, except for
 * the spend event, which goes straight to the platform service. Counters live in PlayerPrefs and
 * so carry over between runs; startSessionLogged is the only state held in memory. Builders that
 * report a counter they also raise do so in that order, so the event carries the new value.
 * Purchases lead to UpdateCarCount or UpdateMapCount, which pass milestones to SendRevenue, and
 * that reads the total gathered by SaveAmountOfAdImpression.
 */
#include "economy/analytics/PlayerAnalytics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "driving/cars/CarResource.h"
#include "driving/cars/CarUtils.h"
#include "driving/maps/MapConfig.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/analytics/AttributionAdapter.h"
#include "economy/analytics/PlayerAnalyticsConst.h"
#include "economy/common/EnumText.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/remoteconfig/RemoteConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/context/GameContext.h"
#include "platform/analytics/AnalyticsService.h"

namespace economy {

bool PlayerAnalytics::startSessionLogged = false;

namespace {

using engine::PlayerPrefs;

// Callers add in 64 bits first and narrow here, so the sum cannot overflow before it is clamped.
int Saturate(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Stores and returns the raised count. A missing key counts as 0, so the first call gives 1; a
// counter at 2147483647 stays there.
int Increment(const std::string& key) {
  int value = Saturate(std::int64_t{PlayerPrefs::GetInt(key, 0)} + 1);
  PlayerPrefs::SetInt(key, value);
  return value;
}

// Remote feature switches: off when absent.
bool IsSwitchOn(const char* key) { return RemoteConfig::GetBool(key, false); }

const char* ActivityMode(bool multiplayer) { return multiplayer ? PlayerAnalyticsConst::online : PlayerAnalyticsConst::offline; }

// The coin balance, when the currency manager is there.
bool CurrentCoins(int& coins) {
  // Set to 0 first so that callers can ignore the result and still have a defined balance when
  // there is no game context or manager.
  coins = 0;
  auto* manager = framework::GameContext::HasInstance() ? framework::GameContext::CurrencyManager() : nullptr;
  return manager && manager->GetCurrency(CurrencyType::Coins, coins);
}

}  // namespace

void PlayerAnalytics::LessMoney(const std::string& source, int coins) {
  // Only reads the stored total: spending does not lower "TotalBalance", which stays 0 until
  // MoreMoney has first written it.
  AnalyticsManager::Log("LessMoney", {{"Source", source}, {"BalanceDifference", coins}, {"TotalBalance", GetTotalCurrency()}});
}

void PlayerAnalytics::MoreMoney(const std::string& source, int coins) {
  // Must come before the event is built, so that "TotalBalance" includes these coins: a stored 500
  // plus 200 is reported as 700.
  IncreaseTotalCurrency(coins);
  AnalyticsManager::Log("MoreMoney", {{"Source", source}, {"BalanceDifference", coins}, {"TotalBalance", GetTotalCurrency()}});
}

void PlayerAnalytics::OpenCar(const std::string& modelCar, const std::string& action) {
  AnalyticsManager::Log("OpenCar", {{"ModelCar", modelCar}, {"Action", action}});
}

void PlayerAnalytics::SendLogScreen(const std::string& message) { AnalyticsManager::Log(AnalyticsEvents::LogScreen, message); }

void PlayerAnalytics::LogScreenView(const std::string& sceneName, bool isMultiplayer, const std::string& carName, bool twoWay) {
  if (sceneName.empty()) return;
  // With scene "City", multiplayer, car "Fox", default preferences and twoWay set, the message
  // becomes "City_mp_Fox_1_0_tm1". Without multiplayer or a car name those parts disappear
  // entirely, so the position of a part is not fixed.
  std::string message = sceneName;
  if (isMultiplayer) message += "_mp";
  if (!carName.empty()) message += "_" + carName;
  message += "_" + std::to_string(PlayerPrefs::GetInt("steeringType", 1));
  message += "_" + std::to_string(PlayerPrefs::GetInt("camType", 0));
  message += std::string("_tm") + (twoWay ? "1" : "0");
  AnalyticsManager::Log(EnumText(AnalyticsEvents::LogScreen), {{AnalyticsManager::default_field_name, message}});
}

void PlayerAnalytics::MiniGameStart(const std::string& mapName, bool multiplayer, const std::string& carName) {
  // Both counters go up before the fields are read, so the first ride on a track reports
  // "TrackSessionNumber" 1, not 0.
  IncreaseTrackSessionCount(mapName);
  IncreaseTotalSessionNumber();
  AnalyticsManager::Log("MiniGameStart", {{"NameTrack", mapName},
                                          {"ActivityMode", ActivityMode(multiplayer)},
                                          {"TrackSessionNumber", GetTrackSessionCount(mapName)},
                                          {"TotalSessionNumber", GetTotalSessionNumber()},
                                          {"TotalSessionCount", GetTotalSessionCount()},
                                          {"NameCar", carName}});
}

void PlayerAnalytics::MiniGameFinish(const std::string& mapName, bool multiplayer, int duration, int earnings,
                                     const std::string& source) {
  // Raises no counter, so the session numbers match those of the start event as long as no other
  // ride or session has begun in between.
  AnalyticsManager::Log("MiniGameFinish", {{"NameTrack", mapName},
                                           {"ActivityMode", ActivityMode(multiplayer)},
                                           {"AllTime", duration},
                                           {"RaceEarnings", earnings},
                                           {"TotalSessionNumber", GetTotalSessionNumber()},
                                           {"TotalSessionCount", GetTotalSessionCount()},
                                           {"Source", source}});
}

// The click is counted and stored first, and the event carries the new total.
void PlayerAnalytics::CoinXButton() { AnalyticsManager::Log("CoinXbutton", "ClickDoubleCoins", Increment(CoinXButtonClickKey)); }

void PlayerAnalytics::SessionStartPlayerStatistics(const CarList& cars, const MapList& maps) {
  if (startSessionLogged) return;
  // Set before the switch is read, so the session is counted once per run even when the statistics
  // are switched off, and turning the switch on later in the run sends nothing.
  startSessionLogged = true;
  // Static state can outlive one engine run within the same process; clearing the flag at shutdown
  // lets the next run count its own session.
  if (engine::Engine::IsInitialized()) engine::Engine::AddShutdownHook([] { startSessionLogged = false; });
  IncreaseTotalSessionCount();
  if (!IsSwitchOn("SEND_USERSESSION_STAT")) return;

  int balance = 0;
  CurrentCoins(balance);
  std::vector<int> ownedCars, ownedMaps;
  for (const auto& car : cars) {
    if (car && driving::CarUtils::IsCarPurchased(&car->config())) ownedCars.push_back(car->config().analyticsId());
  }
  // Car ids are put in ascending order, so the same set of cars gives the same text whatever the
  // catalogue order. Map ids keep the order of the caller's list.
  std::sort(ownedCars.begin(), ownedCars.end());
  for (const auto& map : maps) {
    if (map && driving::MapUtils::IsMapPurchased(map.get())) ownedMaps.push_back(map->analyticsId());
  }
  const std::string coins = ConvertNumberToTextFormat(balance);
  const std::string carText = IEnumerableToString(ownedCars);
  const std::string mapText = IEnumerableToString(ownedMaps);
  if (IsSwitchOn("SEND_READABLEU_SERSESSION_STAT")) {
    AnalyticsManager::Log("UserSessionStatistics", {{"Coins", coins}, {"Cars", carText}, {"Maps", mapText}});
  } else {
    // The compact form packs everything into one message: balance 1234, cars 1 and 4 and map 2
    // give "1.2k|1,4|2". A player who owns nothing leaves the part empty but keeps the bars.
    AnalyticsManager::Log("UserSessionStatistics", {{AnalyticsManager::default_field_name, coins + "|" + carText + "|" + mapText}});
  }
}

void PlayerAnalytics::LogRent(int currentCurrency, int dayCount, RentType rentType, const std::string& itemName) {
  if (!IsSwitchOn("SEND_RENT_STAT")) return;
  AnalyticsManager::Log("UserSessionStatistics",
                        {{"Rent", "c:" + ConvertNumberToTextFormat(currentCurrency) + "|dur:" + std::to_string(dayCount) +
                                      "|" + EnumText(rentType) + ":" + itemName}});
}

void PlayerAnalytics::MultiplayerEndRaceStatistic(int roomStartDelay, int playersInRoom, int raceDuration,
                                                  const std::string& mapName, int mode) {
  if (!IsSwitchOn("SEND_MP_END_RACE_STAT")) return;
  AnalyticsManager::Log("UserSessionStatistics",
                        {{"MpEndRace", engine::Str("mode:", mode, "|st_delay:", roomStartDelay, "|count:", playersInRoom,
                                                   "|dur:", raceDuration, "|map:", mapName)}});
}

void PlayerAnalytics::UpdateCarCount(const CarList& cars) {
  if (!IsSwitchOn("SEND_CONTENT_REVENUE_LVL")) return;
  // Null entries are skipped, and cars priced 0 are left out so that free ones do not count
  // towards a milestone.
  auto owned = std::count_if(cars.begin(), cars.end(), [](const auto& car) {
    return car && car->config().buyPrice() != 0 && driving::CarUtils::IsCarPurchased(&car->config());
  });
  // The test is for an exact count and nothing records that a milestone was sent. Calling again
  // while the count is still 1 or 3 sends it again, so call this only after a purchase.
  if (owned == 1) SendRevenue("Open_1st_car");
  if (owned == 3) SendRevenue("Open_3rd_car");
}

void PlayerAnalytics::UpdateMapCount(const MapList& maps) {
  if (!IsSwitchOn("SEND_CONTENT_REVENUE_LVL")) return;
  auto owned = std::count_if(maps.begin(), maps.end(), [](const auto& map) {
    return map && map->buyPrice() > 0 && driving::MapUtils::IsMapPurchased(map.get());
  });
  if (owned == 1) SendRevenue("Open_1st_map");
  if (owned == 3) SendRevenue("Open_3rd_map");
}

void PlayerAnalytics::SendDailyTasksClick() {
  AnalyticsManager::Log("DailyTasksClick", {{"TotalSessionCount", GetTotalSessionCount()}});
}

void PlayerAnalytics::SendReplaceTask() { AnalyticsManager::Log("ReplaceTask", FieldTable{}); }

void PlayerAnalytics::SendTaskCompleted(quests::QuestType type, quests::Difficulty difficulty) {
  AnalyticsManager::Log("TaskCompleted", {{"Type", type == quests::QuestType::RewardedAd ? "RewardAd" : EnumText(difficulty)}});
}

void PlayerAnalytics::SendRewardOpened(const std::string& type, int rewardNumber) {
  AnalyticsManager::Log("RewardOpened", {{"Type", type}, {"RewardNumber", rewardNumber}});
}

void PlayerAnalytics::SendRewardReceived(const std::string& type, int rewardNumber) {
  AnalyticsManager::Log("RewardReceived", {{"Type", type}, {"RewardNumber", rewardNumber}});
}

void PlayerAnalytics::LogSpendVirtualCurrency(const std::string& itemName, std::int64_t value) {
  // Bypasses AnalyticsManager, so its name checks, its mobile-only forwarding and the sink's
  // 32-bit limit on integers do not apply to this event.
  platform::AnalyticsService::LogEvent(platform::AnalyticsService::SpendVirtualCurrencyEvent,
                                       {platform::EventParameter::Text(platform::AnalyticsService::ItemNameParameter, itemName),
                                        platform::EventParameter::Integer(platform::AnalyticsService::ValueParameter, value)});
}

void PlayerAnalytics::SaveAmountOfAdImpression(double revenue) {
  // The total is kept in thousandths so that small amounts survive the later truncation: revenue
  // of 0.0125 adds 12.5, which SendRevenue reports as 12.
  PlayerPrefs::SetFloat(UserRevenueKey, static_cast<float>(PlayerPrefs::GetFloat(UserRevenueKey, 0.0f) + revenue * 1000.0));
}

void PlayerAnalytics::SendRevenue(const std::string& eventName) {
  // Truncated toward zero; a value beyond 32 bits saturates.
  double stored = PlayerPrefs::GetFloat(UserRevenueKey, 0.0f);
  // Converting NaN or an out-of-range double to int is undefined, so non-finite values become 0
  // and the rest are clamped before the cast.
  int revenue = std::isfinite(stored) ? static_cast<int>(std::clamp(std::trunc(stored), -2147483648.0, 2147483647.0)) : 0;
  AttributionAdapter::SendEvent(eventName, revenue);
  // The milestone's name serves as the field name, for example "Open_1st_car" with value 12. This
  // event is logged even when SendEvent did nothing for lack of a started adapter.
  AnalyticsManager::Log("UserContentRevenueLvl", {{eventName, revenue}});
}

int PlayerAnalytics::IncreaseTotalRaceCount() { return Increment(RaceAmountKey); }
int PlayerAnalytics::TotalRaceCount() { return PlayerPrefs::GetInt(RaceAmountKey, 0); }
void PlayerAnalytics::IncreaseTotalSessionCount() { Increment(TotalSessionCountKey); }
void PlayerAnalytics::IncreaseTrackSessionCount(const std::string& trackName) { Increment(TrackSessionNumberPrefix + trackName); }
void PlayerAnalytics::IncreaseTotalSessionNumber() { Increment(TotalSessionNumberKey); }
int PlayerAnalytics::GetTotalSessionCount() { return PlayerPrefs::GetInt(TotalSessionCountKey, 0); }
int PlayerAnalytics::GetTrackSessionCount(const std::string& trackName) {
  return PlayerPrefs::GetInt(TrackSessionNumberPrefix + trackName, 0);
}
int PlayerAnalytics::GetTotalSessionNumber() { return PlayerPrefs::GetInt(TotalSessionNumberKey, 0); }
int PlayerAnalytics::GetTotalCurrency() { return PlayerPrefs::GetInt(TotalBalanceKey, 0); }

void PlayerAnalytics::IncreaseTotalCurrency(int coins) {
  int total = 0;
  if (PlayerPrefs::HasKey(TotalBalanceKey)) {
    // The sum is floored at 0, so -900 on a stored 500 gives 0.
    total = std::max(0, Saturate(std::int64_t{PlayerPrefs::GetInt(TotalBalanceKey, 0)} + coins));
  } else {
    // The balance already includes the coins just earned, so adding them here would count them
    // twice. Without a currency manager the total starts at 0.
    CurrentCoins(total);
  }
  PlayerPrefs::SetInt(TotalBalanceKey, total);
}

std::string PlayerAnalytics::ConvertNumberToTextFormat(int coins) {
  static const char* const suffixes[] = {"", "k", "M", "B", "T"};
  float x = static_cast<float>(coins);
  int i = 0;
  // Smaller amounts, negative ones included, skip the loop and get no suffix. Each pass divides by
  // 1000 and cuts to one decimal, never rounding up: 54321 becomes floor(543.21) = 543, then 54.3,
  // giving "54.3k".
  if (coins >= 900) {
    do {
      ++i;
      x = std::floor(x * 0.01f) * 0.1f;
    } while (i < 5 && x >= 900.0f);
  }
  char text[32];
  // Seven significant digits hide the float error of the 0.1f step, so 12 * 0.1f prints as "1.2".
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(x));
  return std::string(text) + suffixes[std::min(i, 4)];
}

std::string PlayerAnalytics::IEnumerableToString(const std::vector<int>& values) {
  std::string text;
  for (int v : values) {
    // The separator goes before every value but the first, so there is no trailing comma.
    if (!text.empty()) text += ",";
    text += std::to_string(v);
  }
  return text;
}

}  // namespace economy
