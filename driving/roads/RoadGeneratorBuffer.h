#pragma once
// RoadGeneratorBuffer: what RoadGenerator writes while it builds one road mesh;
// made for one build and disposed after it.

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace driving {

struct RoadGeneratorBuffer {
  std::vector<engine::Vector3> verticies;
  std::vector<int> triangles;
  std::vector<engine::Vector3> normals;
  std::vector<engine::Vector4> tangents;
  // u across the road (0 at the left edge, 1 at the right), v along it (see RoadGenerator).
  std::vector<engine::Vector2> uvs;
  // First vertex of the next row to triangulate.
  int triangulationIndex = 0;
  // Centre-line metres built so far, where the v coordinate of the next segment starts.
  float distance = 0.0f;

  // Empties every list and zeroes the index and the distance.
  void Clear();
  // Clear, and gives the lists' memory back.
  void Dispose();
};

}  // namespace driving
