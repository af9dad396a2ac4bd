/*
 * Checks speed rounding, unit conversion and the stored speed unit. The first test writes the unit
 * key straight into PlayerPrefs to cover an absent and an unknown unit; the second goes through
 * SetSpeedUnit and listens to UpdateUnit.
 */
#include "economy/settings/SpeedMetric.h"

#include <gtest/gtest.h>

#include "engine/core/PlayerPrefs.h"
#include "engine/testing/TestEngine.h"

namespace economy {
namespace {

TEST(SpeedMetricTest, RoundsHalvesToEvenInTheStoredUnit) {
  engine::test::TestEngine engine;
  struct Case {
    int unit;  // -1: never chosen
    float kmh;
    int shown;
  };
  // Halves go to the even neighbour: 100.5 shows 100 but 101.5 shows 102. In unit 1, 100 km/h is
  // about 62.14 mph and shows 62.
  const Case cases[] = {
      {-1, 100.5f, 100}, {-1, 101.5f, 102}, {0, 0.5f, 0}, {0, 1.5f, 2}, {0, 2.5f, 2}, {0, 3.5f, 4},
      {1, 100.0f, 62},   {1, 160.9344f, 100}, {1, 0.0f, 0}, {7, 100.0f, 100},  // an unknown unit shows km/h
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", " << c.kmh << " km/h");
    if (c.unit < 0) {
      engine::PlayerPrefs::DeleteKey(SpeedMetric::SpeedUnit);
    } else {
      engine::PlayerPrefs::SetInt(SpeedMetric::SpeedUnit, c.unit);
    }
    // This tells whether a unit was stored, not which one, so it holds even for 7.
    EXPECT_EQ(SpeedMetric::IsMetricSelected(), c.unit >= 0);
    EXPECT_EQ(SpeedMetric::GetRoundedSpeedBySpeedUnits(c.kmh), c.shown);
  }
}

TEST(SpeedMetricTest, SettingTheUnitStoresItAndTellsListeners) {
  engine::test::TestEngine engine;
  int heard = -1;
  engine::Action<int> listener = [&](int unit) { heard = unit; };
  SpeedMetric::UpdateUnit += listener;
  SpeedMetric::SetSpeedUnit(1);
  // UpdateUnit is static and the listener refers to a local variable, so it must be removed before
  // the test ends.
  SpeedMetric::UpdateUnit -= listener;
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(SpeedMetric::GetSpeedUnit(), 1);
  EXPECT_FLOAT_EQ(SpeedMetric::GetSpeedBySpeedUnits(80.4672f), 50.0f);
  EXPECT_FLOAT_EQ(SpeedMetric::ConvertMeterToFeet(10.0f), 32.8084f);
  EXPECT_FLOAT_EQ(SpeedMetric::ConvertMeterToMile(1000.0f), 0.621371f);
  EXPECT_FLOAT_EQ(SpeedMetric::ConvertMeterToKilometer(2500.0f), 2.5f);
}

}  // namespace
}  // namespace economy
