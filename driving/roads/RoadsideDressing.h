#pragma once
// RoadsideDressing: what stands beside a map's road so that speed reads from every
// camera, built in code along the road path once the road stands:
//   "Barriers": a low guard rail along both edges, on posts every few metres;
//   "Posts": marker posts with orange reflectors, or at night lamp posts, whose
//     reflectors or lamps glow ("Lamps"; the car's headlights light the road);
//   "Trees": trunks and crowns scattered over the verges, never on the road;
//   "Hills": a ring of low hills far beyond the road.
// Each kind is one mesh (a handful of draw calls for the whole loop). The layout
// comes from the road alone (a fixed hash, not the game's random numbers), so a
// map looks the same on every run.

#include "driving/roads/RoadDefinition.h"

namespace engine {
class GameObject;
}

namespace driving {

class VertexPath;

class RoadsideDressing {
 public:
  RoadsideDressing() = delete;

  // Metres between barrier posts, marker or lamp posts, and trees along the road.
  static constexpr float kBarrierStep = 4.0f;
  static constexpr float kPostStep = 25.0f;
  static constexpr float kLampStep = 50.0f;
  static constexpr float kTreeStep = 14.0f;
  // The rail stands this far outside the road's edge; trees start further out.
  static constexpr float kBarrierOffset = 1.2f;
  static constexpr float kTreesFrom = 7.0f;

  // Builds the dressing under a new object "Roadside" and answers it.
  static engine::GameObject* Build(const RoadDefinition& definition, const VertexPath& path, bool night);
};

}  // namespace driving
