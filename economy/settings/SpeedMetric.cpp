/*
 * Keeps no copy of the speed unit: conversions read the preference store again on every call, so a
 * unit set through SetSpeedUnit already applies when UpdateUnit's subscribers ask for a converted
 * speed.
 */
#include "economy/settings/SpeedMetric.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/math/Mathf.h"

namespace economy {

engine::Event<int> SpeedMetric::UpdateUnit;

bool SpeedMetric::IsMetricSelected() { return engine::PlayerPrefs::HasKey(SpeedUnit); }

int SpeedMetric::GetSpeedUnit() { return engine::PlayerPrefs::GetInt(SpeedUnit, 0); }

void SpeedMetric::SetSpeedUnit(int value) {
  engine::PlayerPrefs::SetInt(SpeedUnit, value);
  UpdateUnit.Invoke(value);
}

float SpeedMetric::GetSpeedBySpeedUnits(float kmh) { return GetSpeedUnit() == 1 ? kmh / KmphToMph : kmh; }

int SpeedMetric::GetRoundedSpeedBySpeedUnits(float kmh) { return engine::Mathf::RoundToInt(GetSpeedBySpeedUnits(kmh)); }

}  // namespace economy
