/*
 * Reads the stored steering type once, so the logged value and the one given to the UIManager are
 * the same.
 */
#include "driving/input/SteeringTypeConfirmButton.h"

#include <string>

#include "driving/input/SteeringTypeToggle.h"
#include "driving/ui/UIManager.h"
#include "economy/analytics/AnalyticsManager.h"

namespace driving {

void SteeringTypeConfirmButton::Confirm() {
  const int type = SteeringTypeToggle::GetSteeringTypeIndex();
  economy::AnalyticsManager::Log("LogScreen", "SteeringSelect_" + std::to_string(type));
  if (uIManager) uIManager->ChangeSteering(type);
}

}  // namespace driving
