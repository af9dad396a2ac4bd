#pragma once
// SteeringSliderInput: the steering slider of the slider steering type, on the
// object of a UI slider (its range, -1..1, is the slider's). While a finger holds
// it, Car::mobileSliderSteeringInput is the slider's value; released, the input is
// 0 at once and the slider glides back to the middle (by 10 x the frame time of
// the remaining way each frame).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Slider;
}

namespace driving {

class SteeringSliderInput : public engine::Behaviour,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
 public:
  bool down = false;
  engine::Ref<engine::Slider> slider;

  // A ride (re)starts: released, centred, no input.
  void Restart();

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void Awake() override;
  void Update() override;
};

}  // namespace driving
