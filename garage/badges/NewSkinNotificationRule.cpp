/*
 * Tracks one car at a time and answers for it from the player prefs. Init switches the car and its
 * key, then refreshes the badges; a click may store the key and refreshes them too.
 */
#include "garage/badges/NewSkinNotificationRule.h"

#include "driving/cars/CarTuningSaveData.h"
#include "engine/core/PlayerPrefs.h"
#include "garage/carselection/PreviewCar.h"
#include "garage/tuning/CarTuningLoader.h"

namespace garage {

void NewSkinNotificationRule::Init(PreviewCar* car) {
  _previewCar = car;
  _currentCarKey = car ? car->config().stringId() + postfix : std::string();
  // Comes last, because the badges read the new car and key through CheckRuleCompleted.
  UpdateBadges();
}

bool NewSkinNotificationRule::CheckRuleCompleted() {
  const PreviewCar* car = _previewCar.Get();
  if (!car || car->customizationConfig().skinCount() == 0) return true;
  return engine::PlayerPrefs::HasKey(_currentCarKey);
}

void NewSkinNotificationRule::OnBadgeClicked() {
  const PreviewCar* car = _previewCar.Get();
  CarTuningLoader* loader = CarTuningLoader::Instance();
  if (car && loader) {
    driving::CarTuningSaveData record;
    loader->LoadTuning(car->config(), record);
    // A click while the car's saved tuning names no skin stores nothing, so the badge stays.
    if (!record.skinId.empty()) engine::PlayerPrefs::SetInt(_currentCarKey, 1);
  }
  UpdateBadges();
}

}  // namespace garage
