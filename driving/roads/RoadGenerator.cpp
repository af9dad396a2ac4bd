/*
 * Lays rows of vertices across each Bézier segment and joins neighbouring rows into triangles.
 * GenerateRoadJob clears the buffer, then appends and at once triangulates one segment after
 * another. The two passes meet in the buffer: triangulationIndex tells the second where the new
 * rows begin, and distance carries the v coordinate from segment to segment. Both must take the
 * same row width from the segment's lane counts, or the indices point at the wrong vertices.
 */
#include "driving/roads/RoadGenerator.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "driving/roads/CubicBezierUtility.h"
#include "driving/roads/Road.h"
#include "driving/roads/VertexPath.h"

namespace driving {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// The unit direction of the curve at t; where the derivative vanishes (a control
// point on its anchor), the direction of the curve around t.
Vector3 DirectionAt(const RoadGenerator::Points& points, float t) {
  const Vector3 d = CubicBezierUtility::EvaluateCurveDerivative(points, t).Normalized();
  if (d != Vector3::Zero()) return d;
  constexpr float step = 0.01f;
  // The clamps make this one-sided at the ends: at t = 0 it spans 0 to 0.01, at t = 1 it spans
  // 0.99 to 1.
  return (CubicBezierUtility::EvaluateCurve(points, std::min(t + step, 1.0f)) -
          CubicBezierUtility::EvaluateCurve(points, std::max(t - step, 0.0f)))
      .Normalized();
}

// Adds the triangle unless its corners (nearly) coincide or lie on one line.
void AddTriangle(RoadGeneratorBuffer& buffer, int a, int b, int c) {
  const auto& v = buffer.verticies;
  const Vector3& pa = v[static_cast<std::size_t>(a)];
  const Vector3 cross = Vector3::Cross(v[static_cast<std::size_t>(b)] - pa, v[static_cast<std::size_t>(c)] - pa);
  // The cross product is twice the triangle's area in length, so this drops areas up to about 5e-7
  // square metres.
  if (cross.SqrMagnitude() <= 1e-12f) return;
  buffer.triangles.insert(buffer.triangles.end(), {a, b, c});
}

}  // namespace

void RoadGenerator::GenerateRoadJob(Road* road, RoadGeneratorBuffer* buffer) const {
  if (!road) throw std::invalid_argument("road");
  if (!buffer) throw std::invalid_argument("buffer");
  buffer->Clear();
  BezierPath* bezier = road->bezierPath();
  if (!bezier) return;
  const bool flip = bezier->FlipDirection();
  const int count = road->segmentCount();
  for (int step = 0; step < count; ++step) {
    // With three segments a flipped road visits 2, 1, 0, so distance still grows along the
    // direction of travel.
    const int index = flip ? count - 1 - step : step;
    const RoadSegment* segment = road->GetSegment(index);
    const Points points = bezier->GetPointsInSegment(index, flip, bezier->PathScale());
    if (GenerateVerticiesJob(segment, &points, buffer)) TriangulateJob(segment, buffer);
  }
}

bool RoadGenerator::GenerateVerticiesJob(const RoadSegment* segment, const Points* bezierPoints,
                                         RoadGeneratorBuffer* buffer) const {
  if (!segment || !bezierPoints || !buffer) return false;
  if (std::any_of(bezierPoints->begin(), bezierPoints->end(), IsZero)) return false;
  GenerateVerticiesJob_Internal(*segment, *bezierPoints, *buffer, resolution);
  return true;
}

void RoadGenerator::TriangulateJob(const RoadSegment* segment, RoadGeneratorBuffer* buffer) const {
  if (segment && buffer) TriangulateJob_Internal(*segment, *buffer, iterations);
}

void RoadGenerator::GenerateVerticiesJob_Internal(const RoadSegment& segment, const Points& points,
                                                  RoadGeneratorBuffer& buffer, int rowSteps) const {
  rowSteps = std::max(rowSteps, 1);
  const int right = segment.rightLanes();
  const int left = segment.leftLanes();
  std::vector<float> offsets(static_cast<std::size_t>(1 + right + left));
  Vector3 previous = CubicBezierUtility::EvaluateCurve(points, 0.0f);
  for (int i = 0; i <= rowSteps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rowSteps);
    const Vector3 centre = CubicBezierUtility::EvaluateCurve(points, t);
    // previous begins at the curve's own start, so the first row adds 0 and gets the same v as the
    // last row of the segment before.
    buffer.distance += (centre - previous).Magnitude();
    previous = centre;

    const Vector3 forward = DirectionAt(points, t);
    const Vector3 side = VertexPath::LateralNormal(forward);
    const Vector3 normal = Vector3::Cross(forward, side).Normalized();

    // Lateral offsets in row order: centre, right edges outwards, left edges outwards.
    float rightWidth = 0.0f;
    // The running sum is stored as it grows: lanes of 4 m and 3 m put edges at 4 and 7 here, and
    // at -4 and -7 on the left. Slot 0 is left at 0 for the centre.
    for (int k = 0; k < right; ++k) offsets[static_cast<std::size_t>(1 + k)] = rightWidth += segment.RightLaneWidth(k, t);
    float leftWidth = 0.0f;
    for (int k = 0; k < left; ++k) offsets[static_cast<std::size_t>(1 + right + k)] = -(leftWidth += segment.LeftLaneWidth(k, t));
    const float width = leftWidth + rightWidth;

    const float v = buffer.distance / uvTileLength;
    for (float offset : offsets) {
      buffer.verticies.push_back(centre + side * offset);
      buffer.normals.push_back(normal);
      buffer.tangents.push_back(Vector4(forward, 1.0f));
      // One 4 m lane per side gives u = 0, 0.5 and 1 for offsets -4, 0 and 4; the fixed 0.5 avoids
      // dividing by zero where every lane has narrowed to nothing.
      buffer.uvs.push_back(Vector2(width > 0.0f ? (offset + leftWidth) / width : 0.5f, v));
    }
  }
}

void RoadGenerator::TriangulateJob_Internal(const RoadSegment& segment, RoadGeneratorBuffer& buffer,
                                            int strips) const {
  // With one lane per side a row has 3 vertices, and the strip from index 0 gets (0, 3, 1) and (1,
  // 3, 4) on the right, (0, 5, 3) and (0, 2, 5) on the left.
  const int right = segment.rightLanes();
  const int left = segment.leftLanes();
  const int width = 1 + right + left;
  const int count = static_cast<int>(buffer.verticies.size());
  int c = buffer.triangulationIndex;
  for (int n = 0; n < strips && c + 2 * width <= count; ++n, c += width) {
    // Right lanes: the inner edge c + j and the outer edge c + j + 1, joined to the next row.
    for (int j = 0; j < right; ++j) {
      const int a = c + j + width;
      AddTriangle(buffer, c + j, a, c + j + 1);
      AddTriangle(buffer, c + j + 1, a, a + 1);
    }
    // Left lanes: the inner edge e (the centre for the first lane) and the outer edge f.
    for (int k = 0; k < left; ++k) {
      const int e = k == 0 ? c : c + right + k;
      const int f = c + right + 1 + k;
      // The left side mirrors the right, so the corners go in another order to keep the same
      // winding; the right side's order would turn these faces down.
      AddTriangle(buffer, e, f + width, e + width);
      AddTriangle(buffer, e, f, f + width);
    }
  }
  // c stands on the segment's last row here, so one more width reaches the next segment: 0, 3, 6,
  // then 9 for rows of 3. That holds only while iterations equals resolution.
  buffer.triangulationIndex = c + width;
}

}  // namespace driving
