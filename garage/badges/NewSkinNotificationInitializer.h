#pragma once
// NewSkinNotificationInitializer: hands the shown car to its new-skin rule.

#include <memory>

#include "engine/core/Behaviour.h"

namespace garage {

class NewSkinNotificationRule;
class PreviewCar;

class NewSkinNotificationInitializer : public engine::Behaviour {
 public:
  std::shared_ptr<NewSkinNotificationRule> rule;

  void Init(PreviewCar* car);
};

}  // namespace garage
