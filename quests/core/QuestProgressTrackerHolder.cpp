/*
 * Builds the whole set of progress trackers at construction and hands them out by kind. The
 * constructor appends each tracker to one list, and the look-up scans that list from the front, so
 * registration order decides which tracker answers when several carry the same kind. The set does
 * not change afterwards. Quests receive shared pointers, so trackers are shared between quests of
 * a kind and may outlive the holder.
 */
#include "quests/core/QuestProgressTrackerHolder.h"

#include "quests/trackers/BonusTrackers.h"
#include "quests/trackers/CurrencyTrackers.h"
#include "quests/trackers/DriftTrackers.h"
#include "quests/trackers/DriveOnTrackTimeTracker.h"
#include "quests/trackers/EventBusProgressTracker.h"
#include "quests/trackers/InRaceCountTrackers.h"
#include "quests/trackers/RideTrackers.h"

namespace quests {

namespace {

using Kind = QuestProgressTrackerType;
using Camera = PlayerCameraType;

// Makes a new pair on each call, because the combined tracker takes ownership of its inner
// trackers and two combined trackers are registered. The inner ones never enter the holder's list,
// so a look-up cannot return them by themselves.
std::vector<std::unique_ptr<CollectBonusTracker>> ScoreBonusTrackers() {
  std::vector<std::unique_ptr<CollectBonusTracker>> inner;
  inner.push_back(std::make_unique<CollectBonusTracker>(Kind::CollectScoreBonus, BonusType::Points_500));
  inner.push_back(std::make_unique<CollectBonusTracker>(Kind::CollectScoreBonus, BonusType::Points_1500));
  return inner;
}

}  // namespace

QuestProgressTrackerHolder::QuestProgressTrackerHolder() : _emptyProgressTracker(std::make_shared<EmptyProgressTracker>()) {
  // Appends only and does not check for a kind already present. A tracker added earlier wins the
  // look-up, so moving a line can change which tracker quests receive.
  auto add = [this](std::shared_ptr<QuestProgressTracker> tracker) { _progressTrackers.push_back(std::move(tracker)); };
  using std::make_shared;
  add(make_shared<CollectAnyBonusesTracker>(Kind::CollectAnyBonus));
  add(make_shared<CollectAnyBonusesInRaceTracker>());
  add(make_shared<EarnCurrencyTracker>());
  add(make_shared<EarnCurrencyWithCamTracker>(Kind::EarnCurrencyWithExternalCamTracker, Camera::AllExternal));
  add(make_shared<EarnCurrencyWithCamTracker>(Kind::EarnCurrencyWithInternalCamTracker, Camera::Internal));

  add(make_shared<CollectBonusTracker>(Kind::CollectDoubleBonus, BonusType::DoubleScore));
  add(make_shared<CollectBonusTracker>(Kind::CollectMaxPowerBonus, BonusType::MaxPower));
  add(make_shared<CollectBonusTracker>(Kind::CollectNoTrafficBonus, BonusType::NoTraffic));
  // Two point bonuses share this kind. Registered separately, only the first would be found, and
  // quests of the kind would miss the other; the combined tracker puts both behind one entry.
  add(make_shared<CombinedCollectBonusTracker>(Kind::CollectScoreBonus, ScoreBonusTrackers()));

  // Registered under the kinds above, so never returned; they still keep their counts.
  add(make_shared<CollectBonusInRaceTracker>(Kind::CollectDoubleBonus, BonusType::DoubleScore));
  add(make_shared<CollectBonusInRaceTracker>(Kind::CollectMaxPowerBonus, BonusType::MaxPower));
  add(make_shared<CollectBonusInRaceTracker>(Kind::CollectNoTrafficBonus, BonusType::NoTraffic));

  // The in-race kinds have entries of their own, so these are the in-race trackers that a look-up
  // does return.
  add(make_shared<CollectBonusInRaceTracker>(Kind::CollectDoubleBonusInRace, BonusType::DoubleScore));
  add(make_shared<CollectBonusInRaceTracker>(Kind::CollectMaxPowerBonusInRace, BonusType::MaxPower));
  add(make_shared<CollectBonusInRaceTracker>(Kind::CollectNoTrafficBonusInRace, BonusType::NoTraffic));
  add(make_shared<CombinedCollectBonusInRaceTracker>(Kind::CollectScoreBonusInRace, ScoreBonusTrackers()));

  add(make_shared<OvertakingTracker>(Kind::OvertakeTraffic));
  add(make_shared<OvertakingInRaceTracker>());
  add(make_shared<BuyCarTracker>(Kind::BuyCar));
  add(make_shared<RentCarTracker>(Kind::RentCar));

  // No kind is passed to these, so each has to report its own from its arguments. Two that
  // reported the same kind would leave the later one out of reach of the look-up.
  add(make_shared<DriveOnTrackTimeTracker>(false));
  add(make_shared<DriveOnTrackWithSpecificCameraTimeTracker>(Camera::Internal, false));
  add(make_shared<DriveOnTrackWithSpecificCameraTimeTracker>(Camera::AllExternal, false));
  add(make_shared<DriveOnTrackTimeTracker>(true));
  add(make_shared<DriveOnTrackWithSpecificCameraTimeTracker>(Camera::Internal, true));
  add(make_shared<DriveOnTrackWithSpecificCameraTimeTracker>(Camera::AllExternal, true));
  add(make_shared<DriveOnTrackOverSpecificSpeedTimeTracker>(100.0f, true));
  add(make_shared<DriveOnTrackAlwaysAcceleratingTimeTracker>());

  // Kind and day count are given separately and must be changed together, or quests of one kind
  // would be counted by the other's rule.
  add(make_shared<RentMapTracker>(Kind::RentMapOneDay, 1));
  add(make_shared<RentMapTracker>(Kind::RentMapTwoDays, 2));
  add(make_shared<SignalInRaceTracker>());
  add(make_shared<RepaintCarTracker>(Kind::RepaintExterior));
  add(make_shared<RepaintInteriorCarTracker>(Kind::RepaintInterior));
  add(make_shared<RepaintCarRimsTracker>(Kind::RepaintRims));
  add(make_shared<ChangeSkinTracker>(Kind::ChangeSkin));
  add(make_shared<LoginProgressTracker>());
  add(make_shared<SpecsIncreaseTracker>());

  // One class serves three kinds that differ only in the multiplier, 1.1, 1.3 or 1.5, so each
  // needs its own instance.
  add(make_shared<SpeedMultiplierTracker>(Kind::SpeedMultiplier1, 1.1f));
  add(make_shared<SpeedMultiplierTracker>(Kind::SpeedMultiplier2, 1.3f));
  add(make_shared<SpeedMultiplierTracker>(Kind::SpeedMultiplier3, 1.5f));
  add(make_shared<SpeedRecordTracker>());
  add(make_shared<RaceDifferentCarsTracker>());
  add(make_shared<RaceDifferentTracksTracker>());
  add(make_shared<TwoWayTrafficTracker>());
  add(make_shared<RewardedAdTracker>());

  add(make_shared<EarnCurrencyInOneRideTracker>());
  add(make_shared<EarnCurrencyInOneRideWithCamTracker>(Kind::EarnCurrencyInOneRideWithExternalCamTracker,
                                                       Camera::AllExternal));
  add(make_shared<EarnCurrencyInOneRideWithCamTracker>(Kind::EarnCurrencyInOneRideWithInternalCamTracker,
                                                       Camera::Internal));
  add(make_shared<SpendingCurrencyTracker>());
  // The kind is what quests ask for and the event type is what the tracker is given to count;
  // nothing here checks that the two agree.
  add(make_shared<SpendingTypedCurrencyTracker>(Kind::SpendingTypedCurrencyBuyCar, CurrencyEventType::CarPurchased));
  add(make_shared<SpendingTypedCurrencyTracker>(Kind::SpendingTypedCurrencyBuyTuning,
                                                CurrencyEventType::TuningPurchased));

  add(make_shared<DriftScoreTracker>());
  add(make_shared<DriftScoreCameraTracker>(Kind::DriftScoreExternalCamera, Camera::AllExternal));
  add(make_shared<DriftScoreCameraTracker>(Kind::DriftScoreInternalCamera, Camera::Internal));
  // The race score without a camera in its kind uses the same class as the next two, with
  // Camera::All in place of a narrower choice.
  add(make_shared<DriftScoreRaceCameraTracker>(Kind::DriftScoreInRace, Camera::All));
  add(make_shared<DriftScoreRaceCameraTracker>(Kind::DriftScoreInRaceExternalCamera, Camera::AllExternal));
  add(make_shared<DriftScoreRaceCameraTracker>(Kind::DriftScoreInRaceInternalCamera, Camera::Internal));
}

// Scans in registration order and returns the first match: CollectDoubleBonus yields the
// CollectBonusTracker, not the CollectBonusInRaceTracker added later under that kind. The result
// is never null, so callers can attach a counter without a check.
std::shared_ptr<QuestProgressTracker> QuestProgressTrackerHolder::GetProgressTrackerOrEmpty(
    QuestProgressTrackerType type) const {
  for (const auto& tracker : _progressTrackers) {
    if (tracker->QuestProgressTrackerType() == type) return tracker;
  }
  return _emptyProgressTracker;
}

}  // namespace quests
