#pragma once
// PlayerAnalytics: the game's analytics events, built at the moment of the fact by the
// code where it happens: coins earned and spent, cars and maps opened, rides started
// and finished, daily tasks, session and content-revenue statistics. Each builder
// fills the fields, keeps its counters in the preference store and logs through
// AnalyticsManager. Events behind a remote feature switch are sent only while the
// switch is on (an absent switch is off). Counters saturate instead of wrapping.
//
// The catalogue's lists come from the caller: SessionStartPlayerStatistics,
// UpdateCarCount and UpdateMapCount take the cars and maps to look at.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/rent/RentType.h"
#include "quests/daily/Difficulty.h"
#include "quests/daily/QuestType.h"

namespace driving {
class CarResource;
class MapConfig;
}  // namespace driving

namespace economy {

class PlayerAnalytics {
 public:
  using CarList = std::vector<std::shared_ptr<driving::CarResource>>;
  using MapList = std::vector<std::shared_ptr<driving::MapConfig>>;

  // Preference keys of the counters.
  static constexpr const char* TotalSessionCountKey = "TotalSessionCount";
  static constexpr const char* TotalSessionNumberKey = "TotalSessionNumber";
  static constexpr const char* TrackSessionNumberPrefix = "TrackSessionNumber_";
  static constexpr const char* RaceAmountKey = "STAT_RaceAmount";
  static constexpr const char* TotalBalanceKey = "TotalBalance";
  static constexpr const char* CoinXButtonClickKey = "CoinXButton_click";
  static constexpr const char* UserRevenueKey = "UserRevenuePrefs";

  // Set once the session statistics have been handled in this run.
  static bool startSessionLogged;

  // Coins spent / earned ("TotalBalance" is raised by MoreMoney first).
  static void LessMoney(const std::string& source, int coins);
  static void MoreMoney(const std::string& source, int coins);
  // A car became usable ("purchase", "showAD", "rent").
  static void OpenCar(const std::string& modelCar, const std::string& action);
  static void SendLogScreen(const std::string& message);
  // The screen event of a map scene: scene, "_mp", "_" + car, "_" + steering type,
  // "_" + camera type, "_tm" + 0 or 1. Nothing for an empty scene name.
  static void LogScreenView(const std::string& sceneName, bool isMultiplayer, const std::string& carName, bool twoWay);
  // Raises both ride counters, then reports the ride's start.
  static void MiniGameStart(const std::string& mapName, bool multiplayer, const std::string& carName);
  static void MiniGameFinish(const std::string& mapName, bool multiplayer, int duration, int earnings,
                             const std::string& source);
  static void CoinXButton();
  // Once per run: raises "TotalSessionCount" and, behind "SEND_USERSESSION_STAT",
  // reports the balance and the owned cars and maps.
  static void SessionStartPlayerStatistics(const CarList& cars, const MapList& maps);
  // A rent paid, behind "SEND_RENT_STAT"; currentCurrency is the balance after paying.
  static void LogRent(int currentCurrency, int dayCount, RentType rentType, const std::string& itemName);
  // Leaving a multiplayer ride, behind "SEND_MP_END_RACE_STAT"; mode is the network
  // game mode's number (0 quick game, 1 private room).
  static void MultiplayerEndRaceStatistic(int roomStartDelay, int playersInRoom, int raceDuration,
                                          const std::string& mapName, int mode);
  // After a car or map was bought for coins: the first and third paid item owned
  // report the content revenue, behind "SEND_CONTENT_REVENUE_LVL".
  static void UpdateCarCount(const CarList& cars);
  static void UpdateMapCount(const MapList& maps);
  static void SendDailyTasksClick();
  static void SendReplaceTask();
  // "Type" = "RewardAd" for the ad task, else the difficulty's name.
  static void SendTaskCompleted(quests::QuestType type, quests::Difficulty difficulty);
  static void SendRewardOpened(const std::string& type, int rewardNumber);
  static void SendRewardReceived(const std::string& type, int rewardNumber);
  // Straight to the analytics service's standard spend event.
  static void LogSpendVirtualCurrency(const std::string& itemName, std::int64_t value);

  // Adds an ad impression's revenue x 1000 to "UserRevenuePrefs".
  static void SaveAmountOfAdImpression(double revenue);
  // The content-revenue milestone: the stored revenue, truncated, to attribution and
  // as "UserContentRevenueLvl".
  static void SendRevenue(const std::string& eventName);

  static int IncreaseTotalRaceCount();
  static int TotalRaceCount();
  static void IncreaseTotalSessionCount();
  static void IncreaseTrackSessionCount(const std::string& trackName);
  static void IncreaseTotalSessionNumber();
  static int GetTotalSessionCount();
  static int GetTrackSessionCount(const std::string& trackName);
  static int GetTotalSessionNumber();
  static int GetTotalCurrency();
  // Raises "TotalBalance" by the coins (never below 0); a first call starts it from the
  // current balance, which already holds the coins.
  static void IncreaseTotalCurrency(int coins);

  // 899 -> "899", 950 -> "0.9k", 1234 -> "1.2k", 999999 -> "0.9M", 2147483647 -> "2.1B".
  static std::string ConvertNumberToTextFormat(int coins);
  // "1,2,3"; empty for no values.
  static std::string IEnumerableToString(const std::vector<int>& values);
};

}  // namespace economy
