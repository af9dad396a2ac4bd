#pragma once
// VertexPath: a road's Bézier path sampled once into a polyline. Every vertex
// carries a position, a tangent, a lateral normal, a time (share of the length)
// and the distance along the polyline from vertex 0.
//
// Everything that moves along the road works in distances along this polyline.
// On a closed loop the last vertex lies on vertex 0 (same position, distance
// `length`), and distances are compared with the loop-aware operations below, so
// 10 is just ahead of length - 10.
//
// Lanes are lateral offsets from the centre line, positive to the right of the
// direction of travel. The lateral normals come from world up and the direction
// between neighbouring vertices (never from the curve's bending), so they are
// horizontal, defined on straights and never flip on left bends; a flipped path
// reverses the direction and with it the normals, so lanes keep their side
// relative to travel.
//
// Data is kept in the road object's local space and turned into world space on
// every query through the object's transform (in the xy space only its turn about
// z and in the xz space only its turn about y count, and the scale is the largest
// component of its world scale on every axis). Distances are local: moving,
// turning or scaling the road object never changes them. Without a transform,
// local and world space are the same.
//
// By-index operations take the index modulo the vertex count, so -1 names the
// last vertex.

#include <vector>

#include "driving/roads/BezierPath.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace driving {

enum class EndOfPathInstruction : int { Loop = 0, Reverse = 1, Stop = 2 };

// The two vertices that bracket a time, and where the time lies between them (0..1).
struct TimeOnPathData {
  int previousIndex = 0;
  int nextIndex = 0;
  float percentBetweenIndices = 0.0f;
};

// What sampling a Bézier path produces.
struct PathSplitData {
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector3> tangents;
  std::vector<float> cumulativeLength;
  // For each segment walked, the index of the last vertex it produced.
  std::vector<int> anchorVertexMap;
  // Running per-axis minimum and maximum of the vertices.
  engine::Vector3 min;
  engine::Vector3 max;
};

class VertexPath {
 public:
  // Sampling resolution: evaluations per unit of estimated segment length.
  static constexpr int accuracy = 10;
  static constexpr float minVertexSpacing = 0.01f;

  // Samples the path: a new vertex wherever the polyline would bend by more than
  // maxAngleError degrees, once at least minVertexDst has been walked since the
  // last one (and at the end of the path). The transform places the road.
  VertexPath(const BezierPath& bezierPath, engine::Ref<engine::Transform> transform, float maxAngleError = 0.3f,
             float minVertexDst = minVertexSpacing);

  // The sampling step alone, in the path's local space, honouring its flip
  // direction and path scale.
  static PathSplitData SplitBezierPathByAngleError(const BezierPath& bezierPath, float maxAngleError,
                                                   float minVertexDst, int accuracy);

  // The unit horizontal vector to the right of a direction of travel,
  // unit(up x direction) = unit((d.z, 0, -d.x)); zero for a vertical or zero direction.
  // Everything that lays lanes out across the road takes its side vector from here.
  static engine::Vector3 LateralNormal(const engine::Vector3& direction);

  // ---- Sampled data (local space; never changes after construction) ----
  const PathSpace space;
  const bool isClosedLoop;
  const std::vector<float> cumulativeLengthAtEachVertex;
  const float length;
  // Per vertex, its distance divided by length (0 at vertex 0, 1 at the last one).
  const std::vector<float> times;
  const std::vector<engine::Vector3> localPoints;
  // Unit tangents (zero where the curve degenerates).
  const std::vector<engine::Vector3> localTangents;
  // Unit horizontal normals to the right of travel (see LateralNormal).
  const std::vector<engine::Vector3> localNormals;
  // Axis-aligned box of the vertices.
  const engine::Bounds bounds;

  // The road object's placement.
  engine::Ref<engine::Transform> transform;

  // The values of the last IsInOtherTrafficRange query.
  float bound1 = 0.0f;
  float bound2 = 0.0f;
  float x1 = 0.0f;
  float x2 = 0.0f;

  int NumPoints() const { return static_cast<int>(localPoints.size()); }

  // ---- By vertex index (world space) ----
  engine::Vector3 GetPositionAtIndex(int index) const;
  // The point of the lane with lateral offset `line` at a vertex.
  engine::Vector3 GetLinePositionAtIndex(int index, float line) const;
  // Unit vector from vertex index to the next one; zero when they (nearly) coincide,
  // as the last vertex of a closed loop does with vertex 0.
  engine::Vector3 GetDirectionAtIndex(int index) const;

  // ---- By distance along the path (world space) ----
  engine::Vector3 GetPositionAtDistance(float dst,
                                        EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop) const;
  // The lane point at a distance; any distance is accepted and wraps around the loop.
  engine::Vector3 GetLinePositionAtDistance(float dst, float line) const;
  // The tangent interpolated between the two bracketing vertices (not renormalised).
  engine::Vector3 GetDirectionAtDistance(float dst,
                                         EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop) const;
  int GetNextIndexAtDistance(float dst, EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop) const;
  // The nearer of the two bracketing vertices; the earlier one exactly half way.
  int GetClosestIndexAtDistance(float dst,
                                EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop) const;

  // ---- By time (share of the length) ----
  engine::Vector3 GetPositionAtTime(float t, EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop) const;
  engine::Vector3 GetDirectionAtTime(float t,
                                     EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop) const;
  // Brackets a time between two vertices. Loop wraps t into 0..1 (negative times
  // count back from the end), Reverse ping-pongs it, Stop clamps it.
  TimeOnPathData CalculatePercentOnPathData(float t, EndOfPathInstruction endOfPathInstruction) const;

  // ---- Distances on the loop ----
  // True when distance x lies ahead of distance y, taking the shorter way round the loop.
  bool IsDistanceBigger(float x, float y) const;
  // x - y the shorter way round the loop, or its absolute value.
  float DistanceBetweenDistances(float x, float y, bool isSigned) const;
  // True when myDist lies between 310 behind and 10 ahead of otherDist on the loop;
  // stores the unwrapped values in bound1, bound2, x1 and x2.
  bool IsInOtherTrafficRange(float myDist, float otherDist);

  // ---- Nearest point ----
  // The nearest point of the path to worldPoint: x is its distance along the path,
  // y the end vertex of the nearest segment. Pass y back as lastIndex of the next
  // query: the search then looks at segments lastIndex - 2 .. lastIndex + 1, or only
  // lastIndex - 1 and lastIndex when optimized; lastIndex < 0 scans the whole path.
  // On a tie the later segment wins.
  engine::Vector2 GetClosestDistance(const engine::Vector3& worldPoint, int lastIndex, bool optimized) const;
  // The same for a body travelling against the path: y is the lower vertex of the
  // nearest segment, the one such a body reaches next. The window is lastIndex + 2
  // down to lastIndex - 1, or lastIndex + 1 and lastIndex when optimized; on a tie
  // the lower segment wins.
  engine::Vector2 GetClosestDistanceReverse(const engine::Vector3& worldPoint, int lastIndex, bool optimized) const;

 private:
  // Where the road object puts local data in the world.
  struct Placement {
    engine::Vector3 position;
    engine::Quaternion rotation;
    float scale = 1.0f;
    engine::Vector3 Point(const engine::Vector3& local) const { return position + rotation * (local * scale); }
    engine::Vector3 Direction(const engine::Vector3& local) const { return rotation * local; }
  };

  VertexPath(PathSplitData split, const BezierPath& bezierPath, engine::Ref<engine::Transform> transform);

  Placement CurrentPlacement() const;
  int WrapIndex(int index) const;
  // Nearest point of the segment a..b to point (a itself for a zero-length segment):
  // answers its squared distance, and in t where it lies along the segment (0..1).
  static float NearestOnSegment(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& point,
                                float& t);
  // Subtracts length from the larger of the pair when they are more than half the loop apart.
  void Unwrap(float& a, float& b) const;

  // The last placement and the road object's world pose and scale it was made from:
  // made anew only once the road object moves (every path query asks for it).
  mutable Placement placement_;
  mutable engine::Vector3 placedPosition_;
  mutable engine::Quaternion placedRotation_;
  mutable engine::Vector3 placedScale_;
  mutable bool placed_ = false;
};

}  // namespace driving
