#pragma once
// CarComponentTemplates: the authoring parts the car object-tree builder puts
// together, as templates of the folder "CarComponents/": the model "CarComponents/car"
// of one car (its body "exterior" with the shell "ext" and the wheels "FL", "FR",
// "RL", "RR", its cabin "interior" with "int", and the collision mesh "col"), and the
// standard parts "colExt", "colInt", "headL", "headR", "brakeL", "brakeR", "smokeRL",
// "smokeRR", "textSpeedo", "intCam", "SkyCar Shadow", "Spot Light", "rAxle", "extCam"
// and "Sounds" (with "hit", "crashSound", "trafficHorn", "playerHorn", "nearMiss",
// "driftSound", "cracks" and the engine sounds "extEngineSound", "intEngineSound").
//
// The model follows the car's shape and default paint; parts sit at their authored
// offsets from the car's origin.

#include <string>

namespace devtools {

class CarComponentTemplates {
 public:
  CarComponentTemplates() = delete;

  static constexpr const char* kFolder = "CarComponents/";

  // Registers the parts, with the model of `carId` (replacing an earlier one).
  static void Register(const std::string& carId);
};

}  // namespace devtools
