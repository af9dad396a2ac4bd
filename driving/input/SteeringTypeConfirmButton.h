#pragma once
// SteeringTypeConfirmButton: the steering-type panel's confirm button (one of the
// game's buttons; the panel shows while the ride is paused, so its timing runs in
// real time). Confirm, called by a tap, reports the chosen type to analytics
// ("LogScreen" with "SteeringSelect_<type>") and hands it to the scene's UIManager,
// whose car resumes the ride with that type's steering panel.

#include "engine/core/Ref.h"
#include "garage/ui/buttons/UIButtonBase.h"

namespace driving {

class UIManager;

class SteeringTypeConfirmButton : public garage::UIButtonBase {
 public:
  SteeringTypeConfirmButton() { ignoreTimeScale = true; }

  engine::Ref<UIManager> uIManager;

  void Confirm();

 protected:
  void ButtonPressed() override { Confirm(); }
};

}  // namespace driving
