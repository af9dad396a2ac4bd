#pragma once
// The kind of a daily task; a day never holds two tasks of one kind (the ad task aside).

namespace quests {

enum class QuestType : int {
  None = 0,
  RewardedAd = 1,
  Booster = 2,
  EarnNMoney = 3,
  OvertakeTraffic = 4,
  BuyCar = 5,
  RentCar = 6,
  RentMap = 7,
  SpendMoney = 8,
  Signal = 9,
  CarRepaint = 10,
  ChangeSkin = 11,
  SpecsIncrease = 12,
  SpeedMultiplier = 13,
  SpeedRecord = 14,
  RaceDifferentCars = 15,
  RaceTrack = 16,
  TrafficDirection = 17,
  Drift = 18,
  DriveTime = 19,
};

}  // namespace quests
