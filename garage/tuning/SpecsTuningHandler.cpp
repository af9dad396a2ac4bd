/*
 * Turns a car's config and upgrade stages into the stats used for driving. SavedStats picks the
 * tuning record, EvaluateStats maps its stages onto the stats, and EvaluateTunedValue works out
 * one number at a time. Nothing is kept between calls, so a changed record shows only when the
 * stats are evaluated again.
 */
#include "garage/tuning/SpecsTuningHandler.h"

#include "garage/tuning/CarTuningLoader.h"

namespace garage {

using driving::CarModificationType;

float SpecsTuningHandler::EvaluateTunedValue(const driving::CarModificationConfig* modifications,
                                             CarModificationType type, float baseValue, std::uint8_t stage) {
  if (stage == 0 || !modifications) return baseValue;
  const driving::CarModificationEntry* line = modifications->GetModificationEntry(type);
  driving::CarModification modification;
  // Stage 1 reads entry 0, so the early return for stage 0 also keeps the index from becoming -1.
  // When the lookup fails, the value falls back to the base, not to the previous stage.
  if (!line || !line->GetModification(stage - 1, modification)) return baseValue;
  return modification.EvaluateValue(baseValue);
}

driving::RuntimeCarStats SpecsTuningHandler::EvaluateStats(const driving::CarResource& car,
                                                           const driving::CarTuningSaveData& record) {
  const driving::CarConfig& config = car.config();
  const driving::CarModificationConfig* table = &car.modificationConfig();
  driving::RuntimeCarStats stats;
  stats.enginePower = EvaluateTunedValue(table, CarModificationType::EnginePower, config.basePower(), record.engineTuning.current);
  stats.brakeForce = EvaluateTunedValue(table, CarModificationType::BrakeForce, config.baseBrakeForce(), record.brakesTuning.current);
  stats.maxSpeed = EvaluateTunedValue(table, CarModificationType::MaxSpeed, config.baseMaxSpeed(), record.maxSpeedTuning.current);
  stats.turnSpeed = EvaluateTunedValue(table, CarModificationType::TurningSpeed, config.baseTurnSpeed(), record.handlingTuning.current);
  // This value has no stage of its own: it follows handling, so handling stage 2 applies entry 1
  // of both the TurningSpeed and the Clearence line.
  stats.clearence = EvaluateTunedValue(table, CarModificationType::Clearence, config.baseClearence(), record.handlingTuning.current);
  stats.handling = 0;
  return stats;
}

driving::RuntimeCarStats SpecsTuningHandler::SavedStats(const driving::CarResource& car) {
  driving::CarTuningSaveData tuning = CarTuningLoader::DefaultRecord(car.config());
  if (CarTuningLoader* loader = CarTuningLoader::Instance()) loader->LoadTuning(car.config(), tuning);
  return EvaluateStats(car, tuning);
}

}  // namespace garage
