/*
 * Resets the build's lists and running counters; clear() alone keeps each vector's capacity, so
 * Dispose also asks for that memory to be released.
 */
#include "driving/roads/RoadGeneratorBuffer.h"

namespace driving {

void RoadGeneratorBuffer::Clear() {
  verticies.clear();
  triangles.clear();
  normals.clear();
  tangents.clear();
  uvs.clear();
  triangulationIndex = 0;
  distance = 0.0f;
}

void RoadGeneratorBuffer::Dispose() {
  Clear();
  verticies.shrink_to_fit();
  triangles.shrink_to_fit();
  normals.shrink_to_fit();
  tangents.shrink_to_fit();
  uvs.shrink_to_fit();
}

}  // namespace driving
