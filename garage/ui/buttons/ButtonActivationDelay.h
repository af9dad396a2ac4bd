#pragma once
// ButtonActivationDelay: a button that becomes tappable only 1.5 s of game time after
// it is shown, so a tap meant for what was there before does not reach it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
}

namespace garage {

class ButtonActivationDelay : public engine::Behaviour {
 public:
  static constexpr float kDelay = 1.5f;

  engine::Ref<engine::Button> m_button;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Activate();

  engine::RoutineHandle m_activation;
};

}  // namespace garage
