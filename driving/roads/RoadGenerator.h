#pragma once
// RoadGenerator: turns a road's Bézier path and lane layout into the vertices and
// triangles of its surface, in the road path object's local space.
//
// Each segment, walked in the road's direction of travel (the last one first on a
// flipped path), gives resolution + 1 rows of vertices at the segment parameters
// 0, 1 / resolution, ..., 1. A row holds the centre point, then the right lane
// edges outwards, then the left lane edges outwards: 1 + rightLanes + leftLanes
// vertices. Its side vector is horizontal and points to the right of travel, made
// from world up and the curve's direction (VertexPath::LateralNormal), so it is
// defined on straights and keeps its side on left bends; its normal is at right
// angles to the direction and the side vector, pointing up. Every triangle
// therefore faces up, whichever way the road bends or runs.
//
// A segment's rows are joined by `iterations` quad strips (two triangles per lane
// and strip). The segment's last row lies on the next segment's first row (the
// same point with the same direction on a smooth path), so segments need no strip
// between them, a closed road needs no seam, and segments of different lane
// layouts meet without a gap. Triangles whose corners coincide (a lane whose curve
// narrows it to nothing) are left out.
//
// With UseCurves a lane's width is multiplied by its curve at the row's parameter.
// Rows keep all their vertices even where a lane has no width, so the strips stay
// valid in that mode too.
//
// Every vertex has its row's normal and the tangent (direction, 1). UVs: u runs
// across the road from 0 at the left edge to 1 at the right edge; v is the
// distance along the centre line from the first row divided by uvTileLength.

#include <array>

#include "driving/roads/RoadGeneratorBuffer.h"
#include "driving/roads/RoadSegment.h"
#include "engine/math/Vector3.h"

namespace driving {

class Road;

class RoadGenerator {
 public:
  // Rows per segment, less one.
  static constexpr int resolution = 2;
  // Quad strips per segment: one between each pair of neighbouring rows.
  static constexpr int iterations = 2;
  // Metres of road per repeat of a texture along it.
  static constexpr float uvTileLength = 10.0f;

  using Points = std::array<engine::Vector3, 4>;

  // Builds the whole road into the buffer (cleared first), each segment with the
  // layout Road::GetSegment gives it. Throws std::invalid_argument naming "road"
  // or "buffer" when either is missing. A road without a path builds nothing.
  void GenerateRoadJob(Road* road, RoadGeneratorBuffer* buffer) const;

  // Appends one segment's rows; answers false, adding nothing, without a segment,
  // points or buffer, or when one of the points is exactly the zero vector.
  bool GenerateVerticiesJob(const RoadSegment* segment, const Points* bezierPoints, RoadGeneratorBuffer* buffer) const;
  // Joins the rows of the segment appended last (from triangulationIndex on).
  void TriangulateJob(const RoadSegment* segment, RoadGeneratorBuffer* buffer) const;

  // The rows of one segment, rowSteps + 1 of them (rowSteps at least 1).
  void GenerateVerticiesJob_Internal(const RoadSegment& segment, const Points& bezierPoints,
                                     RoadGeneratorBuffer& buffer, int rowSteps) const;
  // `strips` strips between the rows from triangulationIndex on, which then moves
  // past the segment's last row (strips + 1 rows in all). Rows the buffer does not
  // hold are not joined.
  void TriangulateJob_Internal(const RoadSegment& segment, RoadGeneratorBuffer& buffer, int strips) const;

  // True when all three components are exactly 0.
  static bool IsZero(const engine::Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
};

}  // namespace driving
