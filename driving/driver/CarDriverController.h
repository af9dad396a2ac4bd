#pragma once
// CarDriverController: the driver's seat on the player car. It knows the seat
// "DriverPos", the two grips on the steering wheel "HandIKL" and "HandIKR", the
// figure sitting there and the car's own colliders. When it starts it gives the
// figure its grips and switches off contacts between the figure's ragdoll and the
// car, so a thrown driver never hits their own car.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace driving {

class RiderAnimationController;

class CarDriverController : public engine::Behaviour {
 public:
  engine::Ref<driving::RiderAnimationController> _riderAnimationController;
  engine::Ref<engine::Transform> _driverPos;
  engine::Ref<engine::Transform> _HandIKL, _HandIKR;
  std::vector<engine::Ref<engine::Collider>> _collidersCar;

  driving::RiderAnimationController* RiderAnimationController() const { return _riderAnimationController.Get(); }

  // The figure back in its seat, animated.
  void ResetRagdoll();
  // Finds what is not set yet: the seat and grips by name, the figure, the car's colliders.
  void FindParts();

  void Awake() override;
  void Start() override;
};

}  // namespace driving
