/*
 * Turns pointer movement around a centre into a steering value. A press records the centre and
 * first direction, each drag adds the angle swept since the previous event, and Update draws the
 * shared angle.
 */
#include "driving/input/SteeringWheelInput.h"

#include <algorithm>
#include <cmath>

#include "driving/car/Car.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"

namespace driving {

using engine::Vector2;

void SteeringWheelInput::Awake() { rect = GetComponent<engine::RectTransform>(); }

Vector2 SteeringWheelInput::DirectionTo(Vector2 point) const {
  const Vector2 d = point - center;
  const float length = d.Magnitude();
  return length < 0.00001f ? Vector2() : d / length;
}

float SteeringWheelInput::StepAngle(Vector2 from, Vector2 to) {
  if (from.Magnitude() * to.Magnitude() < 1e-15f) return 0.0f;
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
  const float angle = std::acos(std::clamp(Vector2::Dot(from, to), -1.0f, 1.0f)) * engine::Mathf::Rad2Deg();
  // The cross product's sign gives the sense: (1, 0) to (0, 1) yields 1, so +90 degrees.
  return from.x * to.y - from.y * to.x >= 0.0f ? angle : -angle;
}

void SteeringWheelInput::OnPointerDown(engine::PointerEventData& data) {
  down = true;
  // Under a screen overlay canvas the interface's world space is the screen's.
  if (rect) center = Vector2(rect->Position());
  startRotDir = DirectionTo(data.position);
}

void SteeringWheelInput::OnDrag(engine::PointerEventData& data) {
  const Vector2 d = DirectionTo(data.position);
  // Overshoot is dropped, so turning back responds at once: at 120, a step of -10 gives 110.
  wheelAngle = std::clamp(wheelAngle + StepAngle(startRotDir, d), -kMaxAngle, kMaxAngle);
  startRotDir = d;
  Car::mobileWheelSteeringInput = wheelAngle / -kMaxAngle;
}

void SteeringWheelInput::OnPointerUp(engine::PointerEventData&) {
  down = false;
  Car::mobileWheelSteeringInput = 0.0f;
}

void SteeringWheelInput::Restart() {
  down = false;
  wheelAngle = 0.0f;
  if (rect) rect->SetLocalRotation(engine::Quaternion::Identity());
  Car::mobileWheelSteeringInput = 0.0f;
}

void SteeringWheelInput::Update() {
  // The clamp keeps frames longer than 0.2 s from swinging past zero.
  if (!down) wheelAngle += (0.0f - wheelAngle) * engine::Mathf::Clamp01(engine::Time::DeltaTime() * 5.0f);
  if (rect) rect->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, wheelAngle));
}

}  // namespace driving
