/*
 * Turns balance changes and purchases into progress for coin quests. Gains go through GainOf; the
 * ride and camera trackers first check state that their other listeners keep current, then either
 * add the gain or offer it to RaiseTo as a best value. Typed spending is counted from the purchase
 * price, not from balances.
 */
#include "quests/trackers/CurrencyTrackers.h"

#include <algorithm>
#include <climits>

#include "quests/trackers/CameraFlags.h"

namespace quests {

namespace {

bool IsCoins(economy::CurrencyType type) { return type == economy::CurrencyType::Coins; }

// The change as an amount a counter can take (no wrap for far-apart balances).
int Amount(long long difference) { return static_cast<int>(std::min<long long>(difference, INT_MAX)); }

// The gain of a coin increase; 0 for anything else.
int GainOf(const CurrencyEvent& event) {
  if (!IsCoins(event.CurrencyType) || event.To <= event.From) return 0;
  // Widened before subtracting: from -2 to 2147483647 the difference is 2147483649, which no int
  // holds, so Amount cuts it to INT_MAX. From 500 to 1500 gives 1000.
  return Amount(static_cast<long long>(event.To) - event.From);
}

}  // namespace

EarnCurrencyTracker::EarnCurrencyTracker() { Listen(this, &EarnCurrencyTracker::OnCurrency); }

void EarnCurrencyTracker::OnCurrency(const CurrencyEvent& event) {
  if (int gain = GainOf(event); gain > 0) IncreaseProgress(gain);
}

EarnCurrencyWithCamTracker::EarnCurrencyWithCamTracker(quests::QuestProgressTrackerType type,
                                                       PlayerCameraType targetCameraTypes)
    : m_type(type), _targetCameraTypes(targetCameraTypes) {
  Listen(this, &EarnCurrencyWithCamTracker::OnCurrency);
  Listen(this, &EarnCurrencyWithCamTracker::OnCamera);
  // Counting opens at InitRaceEvent here but at PlayerStartRaceEvent in the one-ride version, so a
  // gain between the two can count here and not there.
  Listen(this, &EarnCurrencyWithCamTracker::OnInitRace);
  Listen(this, &EarnCurrencyWithCamTracker::OnLeaveRace);
}

void EarnCurrencyWithCamTracker::OnCurrency(const CurrencyEvent& event) {
  // Leaving a ride clears only _inRaceNow; the last camera is remembered and applies to the next
  // ride until another camera event comes.
  if (!_inRaceNow || !SharesCamera(_currentCameraType, _targetCameraTypes)) return;
  if (int gain = GainOf(event); gain > 0) IncreaseProgress(gain);
}

EarnCurrencyInOneRideTracker::EarnCurrencyInOneRideTracker() {
  Listen(this, &EarnCurrencyInOneRideTracker::OnCurrency);
  Listen(this, &EarnCurrencyInOneRideTracker::OnRaceStarted);
  Listen(this, &EarnCurrencyInOneRideTracker::OnLeaveRace);
}

void EarnCurrencyInOneRideTracker::OnCurrency(const CurrencyEvent& event) {
  if (!_inRace) return;
  // Gains are not summed: 300 and then 200 in one ride leave a counter that began at 0 at 300.
  if (int gain = GainOf(event); gain > 0) RaiseTo(gain);
}

EarnCurrencyInOneRideWithCamTracker::EarnCurrencyInOneRideWithCamTracker(quests::QuestProgressTrackerType type,
                                                                         PlayerCameraType targetCameraTypes)
    : m_type(type), _targetCameraTypes(targetCameraTypes) {
  Listen(this, &EarnCurrencyInOneRideWithCamTracker::OnCurrency);
  Listen(this, &EarnCurrencyInOneRideWithCamTracker::OnCamera);
  Listen(this, &EarnCurrencyInOneRideWithCamTracker::OnRaceStarted);
  Listen(this, &EarnCurrencyInOneRideWithCamTracker::OnLeaveRace);
}

void EarnCurrencyInOneRideWithCamTracker::OnCurrency(const CurrencyEvent& event) {
  // The camera in use when the gain arrives decides for the whole amount, whatever cameras were
  // used while earning it.
  if (!_inRaceNow || !SharesCamera(_currentCameraType, _targetCameraTypes)) return;
  if (int gain = GainOf(event); gain > 0) RaiseTo(gain);
}

SpendingCurrencyTracker::SpendingCurrencyTracker() { Listen(this, &SpendingCurrencyTracker::OnCurrency); }

void SpendingCurrencyTracker::OnCurrency(const CurrencyEvent& event) {
  if (!IsCoins(event.CurrencyType) || event.To >= event.From) return;
  // The subtraction is turned round so that progress stays positive: a fall from 800 to 300 adds
  // 500.
  IncreaseProgress(Amount(static_cast<long long>(event.From) - event.To));
}

SpendingTypedCurrencyTracker::SpendingTypedCurrencyTracker(quests::QuestProgressTrackerType type,
                                                           CurrencyEventType eventType)
    : m_type(type), _eventType(eventType) {
  Listen(this, &SpendingTypedCurrencyTracker::OnTypedCurrency);
}

void SpendingTypedCurrencyTracker::OnTypedCurrency(const CurrencyTypedEvent& event) {
  // A price below 0 is no purchase.
  if (!IsCoins(event.CurrencyType) || event.EventType != _eventType || event.Price < 0) return;
  IncreaseProgress(event.Price);
}

}  // namespace quests
