#pragma once
// PanelViewItemType: the rows of the ride's results panel. The numbers are the
// rows' own; the order in which the ride fills them is the ride's.

namespace driving {

enum class PanelViewItemType : int {
  CollectedMoney_Score = 0,
  TimeOfTrip = 1,
  PassedDistanceOdometer = 2,
  MaxSpeed = 3,
  BonusNoTraffic = 4,
  BonusMaxPower = 5,
  BonusDoubleScore = 6,
  BonusPoints_1500 = 7,
  BonusPoints_500 = 8,
  MaxDriftScore = 9,
  OvertakeCount = 10,
  MaxDriftDuration = 11,
  ScoreMultiplier = 12,
  TOTAL = 13,
};

}  // namespace driving
