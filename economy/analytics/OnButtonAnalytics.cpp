/*
 * Each press passes _message to PlayerAnalytics::SendLogScreen as the screen text.
 */
#include "economy/analytics/OnButtonAnalytics.h"

#include "economy/analytics/PlayerAnalytics.h"

namespace economy {

void OnButtonAnalytics::ButtonPressed() { PlayerAnalytics::SendLogScreen(_message); }

}  // namespace economy
