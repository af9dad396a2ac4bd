#pragma once
// GamePassData: launch statistics inside the player progress record.

#include <string>

#include "framework/data/JsonRecord.h"

namespace economy {

struct GamePassData {
  int AppLauchCount = 0;             // launches of the application
  int DaysLauchCount = 0;            // days with a launch
  std::string DateTimeLastDayLauch;  // the last day with a launch (local midnight, "MM/dd/yyyy HH:mm:ss")
  float LastSessionDuration = 0.0f;  // game-time seconds of the last run
  int ReviewModuleLauchCount = 0;    // kept for the review prompt

  friend bool operator==(const GamePassData&, const GamePassData&) = default;
};

JSON_RECORD(GamePassData, AppLauchCount, DaysLauchCount, DateTimeLastDayLauch, LastSessionDuration,
            ReviewModuleLauchCount)

}  // namespace economy
