/*
 * Evaluates a car's stats from its base values and a record of chosen stages, with no engine or
 * screen involved. MakeCar supplies the modification tables, Stages builds the record, and the
 * test compares the result field by field. A stage picks a single table entry, number stage - 1,
 * and applies it to the base value; stage 0 or a stage without an entry leaves the base.
 */
#include <gtest/gtest.h>

#include "garage/tuning/SpecsTuningHandler.h"

using namespace driving;
using garage::SpecsTuningHandler;

namespace {

CarResource MakeCar() {
  CarResource car;
  car.m_config.m_basePower = 2;
  car.m_config.m_baseBrakeForce = 100;
  car.m_config.m_baseMaxSpeed = 200;
  car.m_config.m_baseTurnSpeed = 3;
  car.m_config.m_baseClearence = 0.1f;
  auto& lines = car.m_modificationConfig.m_modifications;
  // Entries that name no operation, like those of the lines below, are added to the base: speed
  // stage 3 gives 200 + 30.
  lines.emplace_back(CarModificationType::EnginePower,
                     std::vector<CarModification>{{100, OperationType::Multiply, 1.2f}, {200, OperationType::Set, 5}});
  lines.emplace_back(CarModificationType::MaxSpeed,
                     std::vector<CarModification>{{100, 10.0f}, {200, 20.0f}, {300, 30.0f}});
  lines.emplace_back(CarModificationType::TurningSpeed, std::vector<CarModification>{{100, 1.0f}});
  lines.emplace_back(CarModificationType::Clearence, std::vector<CarModification>{{100, 0.05f}});
  return car;
}

CarTuningSaveData Stages(std::uint8_t power, std::uint8_t brakes, std::uint8_t speed, std::uint8_t handling) {
  CarTuningSaveData record;
  record.engineTuning.current = power;
  record.brakesTuning.current = brakes;
  record.maxSpeedTuning.current = speed;
  record.handlingTuning.current = handling;
  return record;
}

TEST(SpecsTuningHandlerTest, StagesDoNotAccumulateAndMissingEntriesKeepTheBase) {
  CarResource car = MakeCar();
  struct Case {
    CarTuningSaveData record;
    RuntimeCarStats expected;
  };
  // The record lists power, brakes, speed and handling, but the stats list turn speed before max
  // speed. The one handling stage selects both the turning and the clearence entry: 3 + 1 and 0.1
  // + 0.05.
  const Case cases[] = {
      {Stages(0, 0, 0, 0), {2, 100, 3, 200, 0.1f, 0}},
      {Stages(1, 0, 3, 0), {2.4f, 100, 3, 230, 0.1f, 0}},    // stage 3 adds the third value once
      {Stages(2, 4, 0, 1), {5, 100, 4, 200, 0.15f, 0}},      // Set ignores the base; no brake table
      {Stages(3, 0, 9, 2), {2, 100, 3, 200, 0.1f, 0}},       // beyond the table: base values
  };
  for (const auto& c : cases) {
    RuntimeCarStats s = SpecsTuningHandler::EvaluateStats(car, c.record);
    EXPECT_FLOAT_EQ(s.enginePower, c.expected.enginePower);
    EXPECT_FLOAT_EQ(s.brakeForce, c.expected.brakeForce);
    EXPECT_FLOAT_EQ(s.turnSpeed, c.expected.turnSpeed);
    EXPECT_FLOAT_EQ(s.maxSpeed, c.expected.maxSpeed);
    EXPECT_FLOAT_EQ(s.clearence, c.expected.clearence);
    EXPECT_EQ(s.handling, 0.0f);
  }
  // Without a modification config the base comes back unchanged.
  EXPECT_FLOAT_EQ(SpecsTuningHandler::EvaluateTunedValue(nullptr, CarModificationType::MaxSpeed, 200, 2), 200);
}

}  // namespace
