#pragma once
// CarBody: the procedural bodies every car of the game is drawn with (the player's
// cars, their garage previews and room replicas, and the traffic). A body is lofted
// from cross-sections along the car: each section is a rounded outline whose bottom
// follows the sills and rises over the wheel arches, whose top follows the car's side
// profile (bumpers, bonnet, windscreen, roof, rear window, boot) and whose sides lean
// in above the waist line. The quads of the glasshouse between the pillars are glass,
// the underside is trim and the rest is paint, each its own mesh, so the paint can be
// recoloured on its renderer alone. Wheels are turned profiles: a tyre with rounded
// shoulders and a rim with spokes, so that a rolling wheel shows it turns.
//
// Lengths are metres; z runs along the car (the nose at +length / 2), x to the right,
// y up from the road. Meshes of one design are built once per run and shared by every
// car drawn with it.

#include <memory>
#include <string>
#include <vector>

#include "driving/cars/CarParts.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace driving {

struct CarBodyDesign {
  std::string name;  // names the meshes and keys the per-run cache
  float length = 4.4f;
  float width = 1.8f;
  float wheelRadius = 0.33f;
  float frontAxle = 1.35f;
  float rearAxle = -1.3f;
  float sill = 0.3f;    // height of the underside between and beyond the wheels
  float belt = 0.9f;    // the waist line, where the side windows start
  float roof = 1.4f;    // height of the roof
  float roofHalfWidth = 0.68f;
  // The top of the body from the tail to the nose, as (z, height) points in increasing
  // z; the heights between follow a smooth curve through them that never overshoots.
  std::vector<engine::Vector2> top;
  // The side windows run between these z (the rear and front pillars); a middle pillar
  // of pillarWidth stands at pillarZ (none when the width is 0).
  float sideGlassRear = -1.0f;
  float sideGlassFront = 0.8f;
  float pillarZ = 0.0f;
  float pillarWidth = 0.1f;
  // The windscreen and the rear window: z ranges of the top where it is glass.
  float windscreenRear = 0.6f, windscreenFront = 1.2f;
  float rearWindowRear = -1.6f, rearWindowFront = -1.0f;
  // The half width at the very nose and tail, as a fraction of the half width.
  float noseTaper = 0.84f;
  float tailTaper = 0.9f;
};

// The lines of a body kind, over the boxes of its CarShape (the lower body and the
// glasshouse, whose middle is the cabin offset).
struct CarBodyStyle {
  float windscreenRun = 0.85f;  // from the windscreen's base back to the roof
  float rearRun = 0.6f;         // from the rear window's base forward to the roof
  float noseDrop = 0.14f;       // the bonnet's fall below the waist to the nose
  float tailDrop = 0.08f;       // the tail's fall below the waist
  float deckRise = 0.04f;       // the boot lid above the waist
  bool hatch = false;           // the rear window runs down to the tail
  bool twoDoor = false;         // no middle pillar
};

struct CarBodyMeshes {
  std::shared_ptr<engine::Mesh> paint;  // the shell
  std::shared_ptr<engine::Mesh> glass;  // windscreen, side and rear windows
  std::shared_ptr<engine::Mesh> trim;   // underside, grille, wheel-arch liners
  std::shared_ptr<engine::Mesh> lenses;  // the lamps' glass: head lamps sub-mesh 0, tail lamps 1
  // Middles of the left head and tail lamps on the nose and tail faces (the right
  // ones mirror x), and a lamp's size that fits there.
  engine::Vector3 headLamp, tailLamp;
  engine::Vector2 lampSize;
};

class CarBody {
 public:
  CarBody() = delete;

  // The meshes of a design, built on first use in this run.
  static const CarBodyMeshes& Meshes(const CarBodyDesign& design);
  static CarBodyMeshes Build(const CarBodyDesign& design);

  // The design of a body of the style over the shape's boxes.
  static CarBodyDesign Design(std::string name, const carparts::CarShape& shape, const CarBodyStyle& style);
  // The body of a car of the game (by its id: hatchback, sedan, coupé, muscle car,
  // rally car or hypercar; any other id is a hatchback).
  static CarBodyDesign ForCar(const std::string& carId);

  // The height of the design's top line at z (clamped to the body's length).
  static float TopAt(const CarBodyDesign& design, float z);

  // A tyre turned about the x axis (centred on the origin), open in the middle for its
  // rim: tread and rounded shoulders.
  static std::shared_ptr<engine::Mesh> Tyre(float radius, float width);
  // A rim that fills the tyre: its barrel, a hub and `spokes` spokes on the face at
  // x = faceSide x width / 2 (faceSide -1 or 1: the outer side).
  static std::shared_ptr<engine::Mesh> Rim(float radius, float width, int spokes, float faceSide);

  // Meshes put together as the sub-meshes of one mesh, each moved by its offset.
  struct Part {
    std::shared_ptr<engine::Mesh> mesh;
    int subMesh = 0;
    engine::Vector3 offset;
  };
  static std::shared_ptr<engine::Mesh> Merge(const std::string& name, const std::vector<Part>& parts, int subMeshCount);

  // The outer half of a wheel's tyre is this fraction of the wheel radius: the rim fills the rest.
  static constexpr float kRimFraction = 0.64f;
};

}  // namespace driving
