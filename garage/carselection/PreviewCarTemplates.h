#pragma once
// PreviewCarTemplates: the garage's cars, "Preview/<car id>" for every car asset under
// "Cars", built from the same parts as the player's cars. A preview stands on the
// garage's turntable facing +z:
//   <car id> [PreviewCar, CarCoverController]
//     extBody: the body, raised by the handling stage's clearance
//       exterior (the exterior holder): shell (the paint), glass, trim, lenses, lamps
//       interior (the interior holder, inactive): dashboard, seats, steering wheel,
//         intCam (the interior camera anchor, with the orbit limits inside the car)
//       cover [CombustionEffect]: the cloth over a car never revealed
//     FL, FR, RL, RR: the wheels (rims in the wheel paint); shadow
// The paint, wheel-paint and interior materials are the template's own, so the paint
// shop recolours one preview alone.

#include <string>

namespace garage {

class PreviewCarTemplates {
 public:
  static constexpr const char* kFolder = "Preview/";

  PreviewCarTemplates() = delete;

  static void Register();
  static std::string Key(const std::string& carId) { return kFolder + carId; }
};

}  // namespace garage
