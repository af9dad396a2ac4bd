#pragma once
// Whether two sets of camera flags share a view (never before the first camera event,
// whose camera is Undefined).

#include "quests/events/QuestEvents.h"

namespace quests {

inline bool SharesCamera(PlayerCameraType a, PlayerCameraType b) {
  return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}

}  // namespace quests
