/*
 * Forwards the car, null included; without a rule it does nothing.
 */
#include "garage/badges/NewSkinNotificationInitializer.h"

#include "garage/badges/NewSkinNotificationRule.h"

namespace garage {

void NewSkinNotificationInitializer::Init(PreviewCar* car) {
  if (rule) rule->Init(car);
}

}  // namespace garage
