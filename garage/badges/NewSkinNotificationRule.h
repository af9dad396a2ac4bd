#pragma once
// NewSkinNotificationRule: keeps the skin button of each car badged until the player
// has clicked it while that car wears a skin; stored as the integer 1 under car id +
// "_notifyRule". Completed for no car and for a car without skins.

#include <string>

#include "engine/core/Ref.h"
#include "garage/badges/BaseNotificationRule.h"

namespace garage {

class PreviewCar;

class NewSkinNotificationRule : public BaseNotificationRule {
 public:
  static constexpr const char* postfix = "_notifyRule";

  void Init(PreviewCar* car);
  const std::string& CurrentCarKey() const { return _currentCarKey; }

  bool CheckRuleCompleted() override;
  void OnBadgeClicked() override;

 private:
  engine::Ref<PreviewCar> _previewCar;
  std::string _currentCarKey;
};

}  // namespace garage
