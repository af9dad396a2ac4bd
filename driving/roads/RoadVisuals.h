#pragma once
// RoadVisuals: dresses a map with its visible road, once its road paths stand.
//
//   const RoadPaths paths = RoadPathGenerator::CreateRoadPaths(definition, mapRoot);
//   RoadVisuals::Build(mapRoot, definition, paths.pathOrig);
//
// Under root (at the top of the scene being built without one) it makes a road
// system object, named by the scene's road-system cache ("Road System 0"), with
// one child "Road": a Road on the path, with the definition's lanes, its mesh
// built at once and drawn "Lit" in asphalt grey. The road object takes the path
// object's world pose (keep the road's parents unscaled) but is no child of it, so
// the road stays when traffic switches path copies. Under the road: "LaneMarkings"
// (white lines, solid at the road's edges and dashed between lanes), "Verges"
// (grass sloping from the road's edges down to the ground) and "Ground" (a large
// flat grass plane just below the road's lowest point).

#include "driving/roads/Pathwright.h"
#include "driving/roads/Road.h"
#include "driving/roads/RoadDefinition.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace driving {

struct RoadVisuals {
  RoadVisuals() = delete;

  static constexpr engine::Color asphalt{0.24f, 0.24f, 0.26f};
  static constexpr engine::Color grass{0.30f, 0.52f, 0.20f};
  static constexpr engine::Color paint{0.92f, 0.92f, 0.88f};
  // Width of a lane marking, and how far it floats over the road surface (metres).
  static constexpr float markingWidth = 0.15f;
  static constexpr float markingLift = 0.05f;
  // Width of the verge on each side of the road, and how far the ground reaches
  // beyond the road's bounds on every side (metres).
  static constexpr float vergeWidth = 40.0f;
  static constexpr float groundMargin = 1500.0f;

  // Builds the road of `path` as above and answers it (null, logged, without a path).
  static Road* Build(engine::GameObject* root, const RoadDefinition& definition, Pathwright* path);

  // The definition's lanes as a road layout: laneCount lanes of laneWidth centred
  // on the centre line (an odd count splits the middle lane in two halves).
  static RoadSegment LaneLayout(const RoadDefinition& definition);
};

}  // namespace driving
