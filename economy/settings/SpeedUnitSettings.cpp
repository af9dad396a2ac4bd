/*
 * Ties the slider to the stored speed unit while the component is enabled. The unit is shown first
 * and listened to second, and disabling takes the listener off again.
 */
#include "economy/settings/SpeedUnitSettings.h"

#include "economy/settings/SpeedMetric.h"

namespace economy {

void SpeedUnitSettings::OnEnable() {
  engine::Slider* s = slider.Get();
  if (!s) return;
  // Before listening, so showing the stored unit stores nothing.
  s->SetValue(SpeedMetric::IsMetricSelected() ? static_cast<float>(SpeedMetric::GetSpeedUnit()) : 0.0f);
  s->onValueChanged += engine::Action<float>::Bind(this, &SpeedUnitSettings::OnSliderChanged);
}

void SpeedUnitSettings::OnDisable() {
  if (engine::Slider* s = slider.Get()) s->onValueChanged -= engine::Action<float>::Bind(this, &SpeedUnitSettings::OnSliderChanged);
}

// The cast drops a fraction, so 0.9 stores 0.
void SpeedUnitSettings::OnSliderChanged(float value) { SpeedMetric::SetSpeedUnit(static_cast<int>(value)); }

}  // namespace economy
