#include "garage/tuning/SpecsTuningHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/analytics/PlayerAnalytics.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "framework/context/GameContext.h"
#include "garage/carselection/PreviewCar.h"
#include "garage/tuning/CarTuningLoader.h"
#include "garage/tuning/SpecsTuningView.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace garage {

using driving::CarModificationType;
using engine::Vector3;

// ---- without a screen ----

float SpecsTuningHandler::EvaluateTunedValue(const driving::CarModificationConfig* modifications,
                                             CarModificationType type, float baseValue, std::uint8_t stage) {
  if (stage == 0 || !modifications) return baseValue;
  const driving::CarModificationEntry* line = modifications->GetModificationEntry(type);
  driving::CarModification modification;
  if (!line || !line->GetModification(stage - 1, modification)) return baseValue;
  return modification.EvaluateValue(baseValue);
}

driving::RuntimeCarStats SpecsTuningHandler::EvaluateStats(const driving::CarConfig& config,
                                                           const driving::CarModificationConfig& modifications,
                                                           const SpecsTuningData& stages) {
  const driving::CarModificationConfig* table = &modifications;
  driving::RuntimeCarStats stats;
  stats.enginePower = EvaluateTunedValue(table, CarModificationType::EnginePower, config.basePower(), stages.powerIndex);
  stats.brakeForce = EvaluateTunedValue(table, CarModificationType::BrakeForce, config.baseBrakeForce(), stages.brakesIndex);
  stats.maxSpeed = EvaluateTunedValue(table, CarModificationType::MaxSpeed, config.baseMaxSpeed(), stages.maxSpeedIndex);
  stats.turnSpeed =
      EvaluateTunedValue(table, CarModificationType::TurningSpeed, config.baseTurnSpeed(), stages.handlingIndex);
  stats.clearence = EvaluateTunedValue(table, CarModificationType::Clearence, config.baseClearence(), stages.handlingIndex);
  stats.handling = 0;
  return stats;
}

driving::RuntimeCarStats SpecsTuningHandler::EvaluateStats(const driving::CarResource& car,
                                                           const driving::CarTuningSaveData& record) {
  return EvaluateStats(car.config(), car.modificationConfig(),
                       {record.engineTuning.current, record.brakesTuning.current, record.maxSpeedTuning.current,
                        record.handlingTuning.current});
}

driving::RuntimeCarStats SpecsTuningHandler::SavedStats(const driving::CarConfig& config,
                                                        const driving::CarModificationConfig& modifications) {
  driving::CarTuningSaveData record = CarTuningLoader::DefaultRecord(config);
  if (CarTuningLoader* loader = CarTuningLoader::Instance()) loader->LoadTuning(config, record);
  return EvaluateStats(config, modifications,
                       {record.engineTuning.current, record.brakesTuning.current, record.maxSpeedTuning.current,
                        record.handlingTuning.current});
}

// ---- the screen ----

std::uint8_t SpecsTuningHandler::Stage(float value) {
  if (!(value > 0.0f)) return 0;
  return static_cast<std::uint8_t>(std::min(value, 255.0f));
}

float SpecsTuningHandler::Normalized(float value, const engine::Vector2& range) {
  if (range.x == range.y) return 0.0f;
  return engine::Mathf::Clamp01((value - range.x) / (range.y - range.x));
}

float SpecsTuningHandler::EvaluateNormalizedHandling(float turnSpeed, float maxSpeed) const {
  float handling = 0.0f;
  if (turnSpeed > 0.0f && maxSpeed > 0.0f) {
    handling = 1.0f - std::exp(-turnSpeed / std::pow(maxSpeed, 1.0f / (2.0f * turnSpeed)));
    if (!std::isfinite(handling)) handling = 0.0f;
  }
  return Normalized(handling, m_handlingRange);
}

const driving::CarModificationConfig* SpecsTuningHandler::Modifications() const {
  const PreviewCar* car = m_currentCar.Get();
  if (!car || car->modificationConfig().modificationsCount() == 0) return nullptr;
  return &car->modificationConfig();
}

int SpecsTuningHandler::StageCount(CarModificationType type) const {
  const driving::CarModificationConfig* table = Modifications();
  const driving::CarModificationEntry* line = table ? table->GetModificationEntry(type) : nullptr;
  return line ? line->stageCount() : 0;
}

float SpecsTuningHandler::EvaluateTunedValue(CarModificationType type, float baseValue, std::uint8_t stage) const {
  return EvaluateTunedValue(Modifications(), type, baseValue, stage);
}

driving::RuntimeCarStats SpecsTuningHandler::CurrentStats() const {
  const PreviewCar* car = m_currentCar.Get();
  if (!car) return {};
  return EvaluateStats(car->config(), car->modificationConfig(), m_currentData);
}

float SpecsTuningHandler::TunedClearance(std::uint8_t handlingStage) const {
  const PreviewCar* car = m_currentCar.Get();
  return car ? EvaluateTunedValue(CarModificationType::Clearence, car->config().baseClearence(), handlingStage) : 0.0f;
}

float SpecsTuningHandler::TunedHandlingFill(const SpecsTuningData& stages) const {
  const PreviewCar* car = m_currentCar.Get();
  if (!car) return 0.0f;
  const driving::CarConfig& config = car->config();
  return EvaluateNormalizedHandling(
      EvaluateTunedValue(CarModificationType::TurningSpeed, config.baseTurnSpeed(), stages.handlingIndex),
      EvaluateTunedValue(CarModificationType::MaxSpeed, config.baseMaxSpeed(), stages.maxSpeedIndex));
}

void SpecsTuningHandler::TweenBodyHeight(float height) {
  PreviewCar* car = m_currentCar.Get();
  engine::Transform* body = car ? car->extBody() : nullptr;
  if (!body) return;
  m_clearenceTween.Kill();
  m_clearenceTween = engine::Tweens::Move(body, Vector3::Up() * height, m_animationTime);
  m_clearenceTween.SetEase(m_ease);
  engine::Ref<SpecsTuningHandler> self(this);
  m_clearenceTween.OnComplete([self] {
    if (self) self->m_clearenceTween.Reset();
  });
}

void SpecsTuningHandler::Redraw(const SpecsTuningData& stages) {
  const PreviewCar* car = m_currentCar.Get();
  SpecsTuningView* view = m_view.Get();
  if (!car) return;
  const driving::CarConfig& config = car->config();
  if (view) {
    view->SetTunedPowerFill(
        EvaluateNormalizedPower(EvaluateTunedValue(CarModificationType::EnginePower, config.basePower(), stages.powerIndex)));
    view->SetTunedBrakeForceFill(EvaluateNormalizedBrakeForce(
        EvaluateTunedValue(CarModificationType::BrakeForce, config.baseBrakeForce(), stages.brakesIndex)));
    view->SetTunedMaxSpeedFill(EvaluateNormalizedMaxSpeed(
        EvaluateTunedValue(CarModificationType::MaxSpeed, config.baseMaxSpeed(), stages.maxSpeedIndex)));
    view->SetTunedHandlingFill(TunedHandlingFill(stages));
  }
  const float height = TunedClearance(stages.handlingIndex);
  engine::Transform* body = m_currentCar->extBody();
  if (body && body->LocalPosition().y != height) TweenBodyHeight(height);
}

void SpecsTuningHandler::DrawBaseBars() {
  const PreviewCar* car = m_currentCar.Get();
  SpecsTuningView* view = m_view.Get();
  if (!car || !view) return;
  const driving::CarConfig& config = car->config();
  view->SetBasePowerFill(EvaluateNormalizedPower(config.basePower()));
  view->SetBaseBrakeForceFill(EvaluateNormalizedBrakeForce(config.baseBrakeForce()));
  view->SetBaseMaxSpeedFill(EvaluateNormalizedMaxSpeed(config.baseMaxSpeed()));
  view->SetBaseHandlingFill(EvaluateNormalizedHandling(config.baseTurnSpeed(), config.baseMaxSpeed()));
}

void SpecsTuningHandler::MoveSlidersTo(const SpecsTuningData& stages) {
  SpecsTuningView* view = m_view.Get();
  if (!view) return;
  view->SetPowerSliderFillWithoutNotify(stages.powerIndex);
  view->SetBrakeForceSliderFillWithoutNotify(stages.brakesIndex);
  view->SetMaxSpeedSliderFillWithoutNotify(stages.maxSpeedIndex);
  view->SetHandlingSliderFillWithoutNotify(stages.handlingIndex);
}

void SpecsTuningHandler::UpdateApplyButton() {
  SpecsTuningView* view = m_view.Get();
  if (!view) return;
  const bool dirty = isDirty();
  view->SetApplyButtonState(dirty);
  if (dirty) view->SetPriceText(std::to_string(GetPrice()));
}

void SpecsTuningHandler::WriteStatsToSession() const {
  const PreviewCar* car = m_currentCar.Get();
  economy::GameSession* session = framework::GameContext::GameSession();
  economy::UserGameDataContainer* choices = session ? session->UserGameDataContainer() : nullptr;
  if (!car || !choices) return;
  const auto& chosen = choices->CarConfig();
  if (!chosen || chosen->stringId() != car->config().stringId()) return;
  choices->SetCarStats(CurrentStats());
}

void SpecsTuningHandler::Initialize(PreviewCar* car) {
  Undo();
  m_currentCar = car;
  m_currentData = m_lastData = m_maxData = {};
  if (!car) return;
  if (CarTuningLoader* loader = CarTuningLoader::Instance()) {
    driving::CarTuningSaveData record;
    loader->LoadTuning(car->config(), record);
    m_currentData = {record.engineTuning.current, record.brakesTuning.current, record.maxSpeedTuning.current,
                     record.handlingTuning.current};
    m_lastData = m_currentData;
    m_maxData = {record.engineTuning.max, record.brakesTuning.max, record.maxSpeedTuning.max,
                 record.handlingTuning.max};
  }
  if (SpecsTuningView* view = m_view.Get(); view && Modifications()) {
    view->SetPowerSliderMaxValue(StageCount(CarModificationType::EnginePower));
    view->SetBrakeForceSliderMaxValue(StageCount(CarModificationType::BrakeForce));
    view->SetMaxSpeedSliderMaxValue(StageCount(CarModificationType::MaxSpeed));
    view->SetHandlingSliderMaxValue(StageCount(CarModificationType::TurningSpeed));
  }
  MoveSlidersTo(m_currentData);
  m_clearenceTween.Kill();
  m_clearenceTween.Reset();
  if (engine::Transform* body = car->extBody()) body->SetLocalPosition(Vector3::Up() * TunedClearance(m_currentData.handlingIndex));
  Redraw(m_currentData);
  DrawBaseBars();
  UpdateApplyButton();
  WriteStatsToSession();
  initialized.Invoke();
}

void SpecsTuningHandler::SetPowerIndex(std::uint8_t stage) {
  if (stage == m_currentData.powerIndex) return;
  m_currentData.powerIndex = stage;
  if (const PreviewCar* car = m_currentCar.Get(); car && m_view) {
    m_view->SetTunedPowerFill(
        EvaluateNormalizedPower(EvaluateTunedValue(CarModificationType::EnginePower, car->config().basePower(), stage)));
  }
  UpdateApplyButton();
}

void SpecsTuningHandler::SetBrakesIndex(std::uint8_t stage) {
  if (stage == m_currentData.brakesIndex) return;
  m_currentData.brakesIndex = stage;
  if (const PreviewCar* car = m_currentCar.Get(); car && m_view) {
    m_view->SetTunedBrakeForceFill(EvaluateNormalizedBrakeForce(
        EvaluateTunedValue(CarModificationType::BrakeForce, car->config().baseBrakeForce(), stage)));
  }
  UpdateApplyButton();
}

void SpecsTuningHandler::SetMaxSpeedIndex(std::uint8_t stage) {
  if (stage == m_currentData.maxSpeedIndex) return;
  m_currentData.maxSpeedIndex = stage;
  if (const PreviewCar* car = m_currentCar.Get(); car && m_view) {
    m_view->SetTunedMaxSpeedFill(EvaluateNormalizedMaxSpeed(
        EvaluateTunedValue(CarModificationType::MaxSpeed, car->config().baseMaxSpeed(), stage)));
  }
  UpdateApplyButton();
}

void SpecsTuningHandler::SetHandlingIndex(std::uint8_t stage) {
  if (stage == m_currentData.handlingIndex) return;
  m_currentData.handlingIndex = stage;
  if (m_currentCar && m_view) m_view->SetTunedHandlingFill(TunedHandlingFill(m_currentData));
  if (m_currentCar) TweenBodyHeight(TunedClearance(stage));
  UpdateApplyButton();
}

int SpecsTuningHandler::GetPrice() const {
  const driving::CarModificationConfig* table = Modifications();
  if (!table) return 0;
  long long price = 0;
  auto line = [&](CarModificationType type, std::uint8_t current, std::uint8_t bought) {
    const driving::CarModificationEntry* entry = table->GetModificationEntry(type);
    if (!entry) return;
    for (int stage = bought; stage < current; ++stage) {
      driving::CarModification modification;
      if (!entry->GetModification(stage, modification)) break;
      price += std::max(modification.price, 0);
    }
  };
  line(CarModificationType::EnginePower, m_currentData.powerIndex, m_maxData.powerIndex);
  line(CarModificationType::BrakeForce, m_currentData.brakesIndex, m_maxData.brakesIndex);
  line(CarModificationType::MaxSpeed, m_currentData.maxSpeedIndex, m_maxData.maxSpeedIndex);
  line(CarModificationType::TurningSpeed, m_currentData.handlingIndex, m_maxData.handlingIndex);
  return static_cast<int>(std::min<long long>(price, 2147483647));
}

bool SpecsTuningHandler::TryApply() {
  PreviewCar* car = m_currentCar.Get();
  if (!car) return false;
  const int price = GetPrice();
  if (price > 0) {
    economy::CurrencyManager* coins = framework::GameContext::CurrencyManager();
    if (!coins || !coins->RemoveCurrency(economy::CurrencyType::Coins, price)) return false;
  }
  m_lastData = m_currentData;
  m_maxData = {std::max(m_currentData.powerIndex, m_maxData.powerIndex),
               std::max(m_currentData.brakesIndex, m_maxData.brakesIndex),
               std::max(m_currentData.maxSpeedIndex, m_maxData.maxSpeedIndex),
               std::max(m_currentData.handlingIndex, m_maxData.handlingIndex)};
  if (CarTuningLoader* loader = CarTuningLoader::Instance()) {
    driving::CarTuningSaveData record;
    loader->LoadTuning(car->config(), record);
    const quests::Specs previous(record.engineTuning.current, record.brakesTuning.current,
                                 record.maxSpeedTuning.current, record.handlingTuning.current);
    record.engineTuning = {m_currentData.powerIndex, m_maxData.powerIndex};
    record.brakesTuning = {m_currentData.brakesIndex, m_maxData.brakesIndex};
    record.maxSpeedTuning = {m_currentData.maxSpeedIndex, m_maxData.maxSpeedIndex};
    record.handlingTuning = {m_currentData.handlingIndex, m_maxData.handlingIndex};
    loader->SaveTuning(record);
    quests::QuestsContext::EventBus().Invoke(quests::SpecsEvent(
        previous,
        {m_currentData.powerIndex, m_currentData.brakesIndex, m_currentData.maxSpeedIndex, m_currentData.handlingIndex},
        {StageCount(CarModificationType::EnginePower), StageCount(CarModificationType::BrakeForce),
         StageCount(CarModificationType::MaxSpeed), StageCount(CarModificationType::TurningSpeed)}));
  }
  WriteStatsToSession();
  if (SpecsTuningView* view = m_view.Get()) view->SetApplyButtonState(false);
  economy::PlayerAnalytics::LessMoney("upgrade", price);
  quests::QuestsContext::EventBus().Invoke(
      quests::CurrencyTypedEvent(economy::CurrencyType::Coins, price, quests::CurrencyEventType::TuningPurchased));
  return true;
}

void SpecsTuningHandler::Undo() {
  m_currentData = m_lastData;
  if (m_currentCar) Redraw(m_currentData);
  MoveSlidersTo(m_currentData);
  if (SpecsTuningView* view = m_view.Get()) view->SetApplyButtonState(false);
}

void SpecsTuningHandler::OnDestroy() { m_clearenceTween.Kill(); }

}  // namespace garage
