#pragma once
// The player car templates "PlayerCars/<car id>", one per car asset under
// assets/Cars, built in code from primitive meshes. Each car gets its own body
// shape (hatchback, sedan, coupé, muscle car, rally car or hypercar, chosen by the
// car id, see CarBody) in its default paint, and its gearbox from the car's
// configuration.
//
// A car is created at the origin facing +z. Its root carries the Rigidbody (no
// gravity, rotation frozen: the drive model moves it), the Car and the lamps'
// brightness. Below it:
//   body (the drift's yaw)
//     extBody [tag extBody] (pitch and roll; raised by the clearance)
//       exterior [tag exterior]: the shell, glass and trim, the flares headL,
//         headR, brakeL, brakeR [tagged alike] and the head light (a spot light)
//     interior [tag interior]: dashboard, seats, the steering wheel "SW" (with
//       the driver's grips "HandIKL" and "HandIKR"), the needles "RP" and "SP",
//       the driver's eye "intCam", the display [tag textSpeedo]
//     DriverPos: the driver's seat, and the driver figure "Driver" sitting there
//       (DriverFigure; the root's CarDriverController knows both)
//     colExt, colInt: the body's box colliders on the layer "player"
//     extCam: the chase view's anchor
//   FL, FR, RL, RR: the wheels (each rolls about its own x axis; FR and RR are
//     turned 180 degrees about z), rAxle: the rear axle, at the root's height
//   smokeRL, smokeRR [tagged alike]: tyre smoke
//   extEngineSound, intEngineSound [tagged alike]: the engine-sound synthesizers
//   hit, crashSound, trafficHorn, playerHorn, nearMiss, driftSound: sound sources

#include <memory>
#include <string>

#include "driving/cars/CarBody.h"
#include "driving/cars/CarParts.h"

namespace engine {
class AudioSource;
class Material;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace driving {

class PlayerCarTemplates {
 public:
  PlayerCarTemplates() = delete;

  // Registers a template for every car asset under "Cars".
  static void Register();
  // "PlayerCars/<carId>"; create a car with engine::Resources::Instantiate(Key(id)).
  static std::string Key(const std::string& carId);

  // ---- parts shared with the cars' room replicas ----

  // The outside of the car under `exterior`: the body of the design (the shell, named
  // shellName and drawn with the paint alone, the "glass" and the "trim"), the flares
  // headL, headR, brakeL, brakeR on its lamps and the head light. Answers the shell's
  // renderer.
  static engine::MeshRenderer* BuildExterior(engine::Transform* exterior, const std::shared_ptr<engine::Material>& paint,
                                             const char* shellName, const CarBodyDesign& design);
  // The cabin under `interior`: dashboard, seats, the steering wheel "SW", the needles
  // "RP" and "SP", the display [tag textSpeedo]; answers the driver's eye "intCam".
  static engine::Transform* BuildInterior(engine::Transform* interior, const carparts::CarShape& shape,
                                          const std::shared_ptr<engine::Material>& cabinColor,
                                          const std::shared_ptr<engine::Material>& dark);
  // A wheel at the axle z: its "tyre" and its "rim" (spokes, drawn with the rim
  // material alone); side -1 left, 1 right (turned over).
  static void AddWheel(const char* name, engine::Transform* root, const carparts::CarShape& shape, float side, float z,
                       const std::shared_ptr<engine::Material>& tyre, const std::shared_ptr<engine::Material>& rim);
  static engine::ParticleSystem* AddSmoke(const char* tag, engine::Transform* root, const engine::Vector3& position);
  // A sound source with its clip from the game's sounds; it follows the effects group's mute.
  static engine::AudioSource* AddSound(const char* name, engine::Transform* parent, const std::string& clip, bool loop);
};

}  // namespace driving
