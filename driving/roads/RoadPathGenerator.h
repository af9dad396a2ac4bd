#pragma once
// RoadPathGenerator: turns a road definition into the road paths of a map.
//
// The centre line is sampled from the definition's parametric loop, laid out in
// segments of equal length and joined smoothly (each anchor's controls lie along
// the chord of its neighbours, a third of a segment away), so the Bézier path
// follows the loop closely with no kinks. The loop surrounds the world origin,
// which therefore lies off the road.

#include "driving/roads/BezierPath.h"
#include "driving/roads/Pathwright.h"
#include "driving/roads/RoadDefinition.h"
#include "engine/core/Transform.h"

namespace driving {

// The two road objects of a map; use them within the current call (hold them through Ref beyond it).
struct RoadPaths {
  static constexpr const char* OrigName = "pathOrig";
  static constexpr const char* FlipName = "pathFlip";

  Pathwright* pathOrig = nullptr;
  Pathwright* pathFlip = nullptr;
};

class RoadPathGenerator {
 public:
  RoadPathGenerator() = delete;

  // The closed centre line in xyz space. It starts at (halfWidth, h, 0) and runs
  // counter-clockwise seen from above (+x towards +z), so it bends to the left.
  static BezierPath CreateBezierPath(const RoadDefinition& definition);

  // Creates the objects "pathOrig" (the centre line) and "pathFlip" (a copy with
  // its flip switch set: the same loop the other way round), each tagged with its
  // name and carrying a Pathwright, as children of parent or in the scene being built.
  static RoadPaths CreateRoadPaths(const RoadDefinition& definition, engine::Transform* parent = nullptr);
};

}  // namespace driving
