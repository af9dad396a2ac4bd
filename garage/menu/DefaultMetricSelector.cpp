/*
 * Runs the speed-unit dialog from Show to Close. The chosen unit lives in SpeedMetric rather than
 * here, so Close reads it back to report it.
 */
#include "garage/menu/DefaultMetricSelector.h"

#include "economy/analytics/AnalyticsManager.h"
#include "economy/settings/SpeedMetric.h"
#include "engine/core/GameObject.h"
#include "engine/device/RegionInfo.h"
#include "engine/ui/Button.h"

namespace garage {

void DefaultMetricSelector::Show() {
  economy::AnalyticsManager::Log(economy::AnalyticsEvents::LogScreen, "MetricSelect_show");
  gameObject()->SetActive(true);
  SetDefaultRegionState();
}

void DefaultMetricSelector::SetDefaultRegionState() {
  engine::Button* button = engine::RegionInfo::IsMetric() ? euButton.Get() : usButton.Get();
  if (!button) return;
  button->Select();
  // Raising the click event runs the handlers subscribed to the button, so the default takes the
  // same path as a tap.
  button->onClick.Invoke();
}

void DefaultMetricSelector::SelectMetric(int index) { economy::SpeedMetric::SetSpeedUnit(index); }

void DefaultMetricSelector::Close() {
  // Unit 0 is reported as kilometres, any other value as miles.
  const bool mph = economy::SpeedMetric::GetSpeedUnit() != 0;
  economy::AnalyticsManager::Log(economy::AnalyticsEvents::LogScreen, mph ? "MetricSelect_mph" : "MetricSelect_kmp");
  gameObject()->SetActive(false);
  // Raised last, with the dialog already off, because a DialogSequence shows its next dialog
  // inside this call.
  Closed.Invoke();
}

bool DefaultMetricSelector::IsMetricSelected() { return economy::SpeedMetric::IsMetricSelected(); }

}  // namespace garage
