#pragma once
// SpecsTuningHandler: the garage's spec screen for a car's four upgrade lines (engine
// power, brake force, top speed, handling). The player drags one slider per line to
// pick a stage and sees the tuned values as bars against the base values; stages above
// the highest one bought cost coins, stages at or below it are free. Applying stores
// the stages in the car's tuning record, publishes a SpecsEvent and hands the tuned
// stats to the next ride. The handling stage also sets the body's ride height, which
// springs to each new stage.
//
// The ride takes the stats of the session's chosen car: the screen writes them when it
// opens for that car and when upgrades are applied to it, never for another car that
// is only being looked at (the car selection writes a car's saved stats with the car
// when it is chosen).
//
// The static forms work out a car's tuned values and ride stats without a screen.

#include <cstdint>

#include "driving/cars/CarModification.h"
#include "driving/cars/CarResource.h"
#include "driving/cars/CarTuningSaveData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "garage/tuning/SpecsTuningData.h"

namespace garage {

class PreviewCar;
class SpecsTuningView;

class SpecsTuningHandler : public engine::Behaviour {
 public:
  engine::Event<> initialized;
  engine::Ref<SpecsTuningView> m_view;
  float m_animationTime = 0.5f;
  engine::Ease m_ease = engine::Ease::OutBounce;
  engine::Vector2 m_powerRange{1.0f, 5.0f};
  engine::Vector2 m_brakeForceRange{50.0f, 302.0f};
  engine::Vector2 m_maxSpeedRange{120.0f, 504.0f};
  engine::Vector2 m_handlingRange{0.0f, 1.0f};

  // Starts tuning the car instance on the garage holder (undoing the stages left
  // unapplied on the car before).
  void Initialize(PreviewCar* car);

  // The sliders' values (truncated to a stage) or stages.
  void SetPowerIndex(float value) { SetPowerIndex(Stage(value)); }
  void SetPowerIndex(std::uint8_t stage);
  void SetBrakesIndex(float value) { SetBrakesIndex(Stage(value)); }
  void SetBrakesIndex(std::uint8_t stage);
  void SetMaxSpeedIndex(float value) { SetMaxSpeedIndex(Stage(value)); }
  void SetMaxSpeedIndex(std::uint8_t stage);
  void SetHandlingIndex(float value) { SetHandlingIndex(Stage(value)); }
  void SetHandlingIndex(std::uint8_t stage);

  // Pays for and applies the shown stages; false (nothing changed) when no car is tuned
  // or the coins are short.
  bool TryApply();
  void TryApplyVoid() { TryApply(); }
  // Back to the stages last applied.
  void Undo();
  // Coins the shown stages cost: the stages above the highest bought of each line.
  int GetPrice() const;
  bool isDirty() const { return !(m_currentData == m_lastData); }

  // The value of a line of the tuned car at a stage.
  float EvaluateTunedValue(driving::CarModificationType type, float baseValue, std::uint8_t stage) const;
  // Fills of the bars, 0..1 on each line's range (0 when the range is empty).
  float EvaluateNormalizedPower(float power) const { return Normalized(power, m_powerRange); }
  float EvaluateNormalizedBrakeForce(float brakeForce) const { return Normalized(brakeForce, m_brakeForceRange); }
  float EvaluateNormalizedMaxSpeed(float maxSpeed) const { return Normalized(maxSpeed, m_maxSpeedRange); }
  // From the turn speed and the top speed: 1 - e^(-t / m^(1 / 2t)); 0 for a car that
  // does not turn.
  float EvaluateNormalizedHandling(float turnSpeed, float maxSpeed) const;

  PreviewCar* CurrentCar() const { return m_currentCar.Get(); }
  const SpecsTuningData& CurrentData() const { return m_currentData; }
  const SpecsTuningData& LastData() const { return m_lastData; }
  const SpecsTuningData& MaxData() const { return m_maxData; }
  // The tuned stats of the shown stages.
  driving::RuntimeCarStats CurrentStats() const;

  // ---- without a screen ----

  // The base value at stage 0, without a table or without an entry at that position;
  // otherwise upgrade entry stage - 1 of the kind alone, applied to the base (stages
  // do not accumulate).
  static float EvaluateTunedValue(const driving::CarModificationConfig* modifications, driving::CarModificationType type,
                                  float baseValue, std::uint8_t stage);
  // The stats a ride uses for the record's current stages; handling is always 0.
  static driving::RuntimeCarStats EvaluateStats(const driving::CarResource& car, const driving::CarTuningSaveData& record);
  static driving::RuntimeCarStats EvaluateStats(const driving::CarConfig& config,
                                                const driving::CarModificationConfig& modifications,
                                                const SpecsTuningData& stages);
  // The stats of the car as the player tuned it: its saved record (the tuning cache's,
  // or the default record without a cache).
  static driving::RuntimeCarStats SavedStats(const driving::CarConfig& config,
                                             const driving::CarModificationConfig& modifications);

  void OnDestroy() override;

 private:
  static std::uint8_t Stage(float value);
  static float Normalized(float value, const engine::Vector2& range);
  const driving::CarModificationConfig* Modifications() const;
  int StageCount(driving::CarModificationType type) const;
  float TunedClearance(std::uint8_t handlingStage) const;
  float TunedHandlingFill(const SpecsTuningData& stages) const;
  void Redraw(const SpecsTuningData& stages);
  void DrawBaseBars();
  void MoveSlidersTo(const SpecsTuningData& stages);
  void TweenBodyHeight(float height);
  void UpdateApplyButton();
  // The stats go to the session only for the session's own car.
  void WriteStatsToSession() const;

  SpecsTuningData m_currentData;
  SpecsTuningData m_lastData;
  SpecsTuningData m_maxData;
  engine::Ref<PreviewCar> m_currentCar;
  engine::Tween m_clearenceTween;
};

}  // namespace garage
