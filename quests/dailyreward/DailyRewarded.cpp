#include "quests/dailyreward/DailyRewarded.h"

namespace quests {

void DailyRewarded::Show() { Close(); }

void DailyRewarded::Close() { Closed.Invoke(); }

}  // namespace quests
