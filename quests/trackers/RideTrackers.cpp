/*
 * Implements trackers that turn single game events into quest progress. Most subscribe to one
 * event in the constructor and, in the handler, either add to all attached counters or raise them
 * to a value. Two also follow the list of attached counters through _progress.OnChanged: the
 * distinct-values tracker, to keep one set per counter, and the login tracker, for which the
 * change itself is the signal.
 */
#include "quests/trackers/RideTrackers.h"

#include <algorithm>
#include <climits>

#include "engine/core/Debug.h"

namespace quests {

namespace {
using AttachedChanged = engine::Action<const std::vector<QuestProgress*>&>;
}

SpeedMultiplierTracker::SpeedMultiplierTracker(quests::QuestProgressTrackerType type, float target)
    : _target(target), m_type(type) {
  Listen(this, &SpeedMultiplierTracker::OnMultiplier);
}

void SpeedMultiplierTracker::OnMultiplier(const SpeedMultiplierEvent& event) {
  // Reaching the target exactly is enough, and an event adds 1 however far above it lies: with a
  // target of 2, both 2.0 and 5.0 add 1 and 1.9 adds nothing.
  if (event.SpeedMultiplier >= _target) IncreaseProgress(1);
}

SpeedRecordTracker::SpeedRecordTracker() { Listen(this, &SpeedRecordTracker::OnScore); }

TwoWayTrafficTracker::TwoWayTrafficTracker() { Listen(this, &TwoWayTrafficTracker::OnCrush); }

RaceDistinctValuesTracker::RaceDistinctValuesTracker() {
  _progress.OnChanged() += AttachedChanged::Bind(this, &RaceDistinctValuesTracker::OnAttachedChanged);
  Listen(this, &RaceDistinctValuesTracker::OnCrush);
}

void RaceDistinctValuesTracker::OnAttachedChanged(const std::vector<QuestProgress*>& attached) {
  // The keys are bare pointers, so the entry of a detached counter has to go: a new counter at the
  // same address would otherwise start with the old one's values.
  std::erase_if(m_values, [&attached](const auto& entry) {
    return std::find(attached.begin(), attached.end(), entry.first) == attached.end();
  });
  // try_emplace leaves an existing set as it is, so counters that stay attached keep what they
  // have gathered when another one joins.
  for (QuestProgress* progress : attached) m_values.try_emplace(progress);
}

void RaceDistinctValuesTracker::OnCrush(const PlayerCrushEvent& event) {
  const std::string& value = ValueOf(event);
  ForEachProgressFromLast([&](QuestProgress& progress) {
    auto& values = m_values[&progress];
    // A set ignores a value it already holds: rides ended with A, B and A give sizes 1, 2 and 2.
    values.insert(value);
    // The size of the set replaces the score and is not added to it; the limit keeps the cast to
    // int in range.
    progress.SetCurrentScore(static_cast<int>(std::min<std::size_t>(values.size(), INT_MAX)));
  });
}

RewardedAdTracker::RewardedAdTracker() { Listen(this, &RewardedAdTracker::OnRewardedAd); }

RentMapTracker::RentMapTracker(quests::QuestProgressTrackerType type, int daysCount)
    : _daysCount(daysCount), m_type(type) {
  Listen(this, &RentMapTracker::OnRentMap);
}

void RentMapTracker::OnRentMap(const RentMapEvent& event) {
  engine::Debug::Log(engine::Str("RentMapTracker: a map rented for ", event.DayCount, " days"));
  // The length of the rental is only a threshold: with 3 days required, rentals of 3 and of 7 days
  // add 1 each and one of 1 day adds nothing.
  if (event.DayCount >= _daysCount) IncreaseProgress(1);
}

SpecsIncreaseTracker::SpecsIncreaseTracker() { Listen(this, &SpecsIncreaseTracker::OnSpecs); }

void SpecsIncreaseTracker::OnSpecs(const SpecsEvent& event) {
  // Widens to long long before subtracting, so the difference of two distant ints cannot overflow.
  auto gained = [](int previous, int applied) {
    return applied > previous ? static_cast<long long>(applied) - previous : 0LL;
  };
  // Each line is judged alone, so a loss in one does not eat the gain of another: engine 1 to 3
  // and brakes 2 to 1 give 2 + 0 = 2.
  const long long sum = gained(event.Previous.EngineTuning, event.Applied.EngineTuning) +
                        gained(event.Previous.BrakesTuning, event.Applied.BrakesTuning) +
                        gained(event.Previous.MaxSpeedTuning, event.Applied.MaxSpeedTuning) +
                        gained(event.Previous.HandlingTuning, event.Applied.HandlingTuning);
  IncreaseProgress(static_cast<int>(std::min<long long>(sum, INT_MAX)));
}

LoginProgressTracker::LoginProgressTracker() {
  _progress.OnChanged() += AttachedChanged::Bind(this, &LoginProgressTracker::OnAttachedChanged);
}

void LoginProgressTracker::OnAttachedChanged(const std::vector<QuestProgress*>&) { IncreaseProgress(1); }

}  // namespace quests
