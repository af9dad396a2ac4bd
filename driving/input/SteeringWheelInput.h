#pragma once
// SteeringWheelInput: the on-screen steering wheel of the wheel steering type, on
// the wheel's image. A finger pressing it and turning around its centre turns the
// wheel by the angle it sweeps, up to 120 degrees either way (wheelAngle, positive
// counter-clockwise); Car::mobileWheelSteeringInput = wheelAngle / -120, so a
// clockwise turn steers right. Releasing the wheel zeroes the input at once while
// the picture turns back over the next frames (by 5 x the frame time of the
// remaining angle each frame).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
}

namespace driving {

class SteeringWheelInput : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IDragHandler,
                           public engine::IPointerUpHandler {
 public:
  static constexpr float kMaxAngle = 120.0f;

  bool down = false;
  engine::Ref<engine::RectTransform> rect;
  float wheelAngle = 0.0f;
  // The wheel's centre in screen points, taken at the press.
  engine::Vector2 center;
  // Unit direction from the centre to the finger at the last event.
  engine::Vector2 startRotDir;

  // A ride (re)starts: released, straight, no input.
  void Restart();

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void Awake() override;
  void Update() override;

  // The signed angle in degrees from one direction to the next, counter-clockwise
  // positive; 0 when either is (nearly) zero.
  static float StepAngle(engine::Vector2 from, engine::Vector2 to);

 private:
  engine::Vector2 DirectionTo(engine::Vector2 point) const;
};

}  // namespace driving
