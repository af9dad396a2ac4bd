/*
 * Turns a Bezier path into a polyline and answers positions, directions and distances along it.
 * Construction samples the curve once, keeps vertices where it bends, and derives lengths, times
 * and sideways normals in local space. Queries turn a distance into a 0..1 time, find the two
 * vertices around it, interpolate, and apply the transform's current placement, which is cached
 * until the pose changes. Distances therefore stay in local units even under a scaled transform.
 * The closest-point searches go from a world point to a distance and also return an index that
 * narrows the next search.
 */
#include "driving/roads/VertexPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "driving/roads/CubicBezierUtility.h"
#include "engine/math/Mathf.h"

namespace driving {

using engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

std::vector<float> TimesOf(const std::vector<float>& cumulative, float length) {
  std::vector<float> times(cumulative.size(), 0.0f);
  // A path of zero length keeps its times at 0 instead of dividing by zero.
  if (length > 0.0f) {
    for (std::size_t i = 0; i < cumulative.size(); ++i) times[i] = cumulative[i] / length;
  }
  return times;
}

// Each normal follows the direction from the vertex before to the vertex after;
// a loop wraps round, an open path's ends look at their one neighbour.
std::vector<Vector3> NormalsOf(const std::vector<Vector3>& points, bool closed) {
  const std::size_t n = points.size();
  std::vector<Vector3> normals(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Adding n before subtracting keeps the unsigned index from going below zero: with 4 vertices,
    // vertex 0 looks back to 3.
    const std::size_t before = closed ? (i + n - 1) % n : (i > 0 ? i - 1 : 0);
    const std::size_t after = closed ? (i + 1) % n : std::min(i + 1, n - 1);
    normals[i] = VertexPath::LateralNormal(points[after] - points[before]);
  }
  return normals;
}

engine::Bounds BoundsOf(const Vector3& min, const Vector3& max) { return engine::Bounds((min + max) * 0.5f, max - min); }

}  // namespace

VertexPath::VertexPath(const BezierPath& bezierPath, engine::Ref<Transform> transform, float maxAngleError,
                       float minVertexDst)
    : VertexPath(SplitBezierPathByAngleError(bezierPath, maxAngleError, minVertexDst, accuracy), bezierPath,
                 std::move(transform)) {}

// Members are initialised in the order the class declares them, not the order written here. The
// lengths must be declared before length, length before times, and localPoints before
// localNormals. Taking back() is valid because the split adds at least the starting vertex.
VertexPath::VertexPath(PathSplitData split, const BezierPath& bezierPath, engine::Ref<Transform> placement)
    : space(bezierPath.Space()),
      isClosedLoop(bezierPath.IsClosed()),
      cumulativeLengthAtEachVertex(std::move(split.cumulativeLength)),
      length(cumulativeLengthAtEachVertex.back()),
      times(TimesOf(cumulativeLengthAtEachVertex, length)),
      localPoints(std::move(split.vertices)),
      localTangents(std::move(split.tangents)),
      localNormals(NormalsOf(localPoints, isClosedLoop)),
      bounds(BoundsOf(split.min, split.max)),
      transform(std::move(placement)) {}

// Walks the curve in small samples and keeps a sample as a vertex when the line would bend too far
// without it. Straight stretches end up with few vertices and tight bends with many.
PathSplitData VertexPath::SplitBezierPathByAngleError(const BezierPath& bezierPath, float maxAngleError,
                                                      float minVertexDst, int accuracy) {
  PathSplitData split;
  const bool flip = bezierPath.FlipDirection();
  const float pathScale = bezierPath.PathScale();
  const int segments = bezierPath.NumSegments();

  auto addVertex = [&split](const Vector3& point, const Vector3& tangent, float cumulative) {
    split.vertices.push_back(point);
    split.tangents.push_back(tangent);
    split.cumulativeLength.push_back(cumulative);
    // The first point sets both corners, so the bounds do not stretch to whatever value they
    // started with.
    split.min = split.vertices.size() == 1 ? point : Vector3::Min(split.min, point);
    split.max = split.vertices.size() == 1 ? point : Vector3::Max(split.max, point);
  };

  // The walk starts where its first segment does: point 0 (a flipped loop runs
  // from there the other way), or the far end of a flipped open path.
  const auto firstSegment = bezierPath.GetPointsInSegment(flip ? segments - 1 : 0, flip, pathScale);
  const Vector3 first = firstSegment[0];
  addVertex(first, CubicBezierUtility::EvaluateCurveDerivative(firstSegment, 0.0f).Normalized(), 0.0f);

  Vector3 previousPoint = first;
  Vector3 lastAddedPoint = first;
  float currentPathLength = 0.0f;
  float dstSinceLastVertex = 0.0f;

  for (int walked = 0; walked < segments; ++walked) {
    const int segment = flip ? segments - 1 - walked : walked;
    const auto points = bezierPath.GetPointsInSegment(segment, flip, pathScale);
    const bool lastSegment = walked == segments - 1;
    const float estimatedLength = CubicBezierUtility::EstimateCurveLength(points[0], points[1], points[2], points[3]);
    // Samples per segment grow with its estimated length: 12.3 units at an accuracy of 10 give
    // 123. The minimum of 1 keeps the increment finite for a segment with no length.
    const int divisions = std::max(1, static_cast<int>(std::ceil(estimatedLength * static_cast<float>(accuracy))));
    const float increment = 1.0f / static_cast<float>(divisions);

    for (int step = 1; step <= divisions; ++step) {
      // The last step uses exactly 1, because adding up rounded increments could miss the
      // segment's end.
      const float t = step == divisions ? 1.0f : static_cast<float>(step) * increment;
      const bool isLastPointOnPath = lastSegment && step == divisions;
      const Vector3 point = CubicBezierUtility::EvaluateCurve(points, t);
      const Vector3 nextPoint = CubicBezierUtility::EvaluateCurve(points, t + increment);

      // How sharply the polyline would bend here, seen from the last sample and
      // from the last vertex kept.
      const float localAngle = 180.0f - Vector3::Angle(previousPoint - point, nextPoint - point);
      // Measuring from the last kept vertex catches a gentle curve whose sample-to-sample bend
      // stays small but adds up. An angle of 170 degrees between the way back and the way on
      // counts as a bend of 10.
      const float angleFromLastVertex = 180.0f - Vector3::Angle(lastAddedPoint - point, nextPoint - point);
      const float angleError = std::max(localAngle, angleFromLastVertex);

      // Both conditions must hold, so minVertexDst limits how densely a tight bend is filled. The
      // path's last point is kept regardless, so the polyline ends where the curve does.
      if ((angleError > maxAngleError && dstSinceLastVertex >= minVertexDst) || isLastPointOnPath) {
        // Adds the straight distance between kept vertices, not the sampled curve length, so that
        // distances match the polyline the queries interpolate along.
        currentPathLength += (lastAddedPoint - point).Magnitude();
        addVertex(point, CubicBezierUtility::EvaluateCurveDerivative(points, t).Normalized(), currentPathLength);
        dstSinceLastVertex = 0.0f;
        lastAddedPoint = point;
      } else {
        dstSinceLastVertex += (point - previousPoint).Magnitude();
      }
      previousPoint = point;
    }
    // Records the last vertex kept by the segment's end. That vertex may lie before the segment's
    // end point, since only the path's final point is forced in.
    split.anchorVertexMap.push_back(static_cast<int>(split.vertices.size()) - 1);
  }
  return split;
}

// Turns the direction a quarter to the right in the ground plane and drops its height: (3, 0, 4)
// becomes (0.8, 0, -0.6). The second normalisation restores the length lost when the path climbs.
Vector3 VertexPath::LateralNormal(const Vector3& direction) {
  const Vector3 d = direction.Normalized();
  return Vector3(d.z, 0.0f, -d.x).Normalized();
}

// ---- world space ----

VertexPath::Placement VertexPath::CurrentPlacement() const {
  Placement placement;
  const Transform* t = transform.Get();
  // Without a transform the default placement is used, and the cache is left as it was.
  if (!t) return placement;
  const engine::Vector3 position = t->Position();
  const Quaternion rotation = t->Rotation();
  const engine::Vector3 lossyScale = t->LossyScale();
  // Exactly the same pose (the vector and rotation == are approximate).
  auto same = [](const engine::Vector3& a, const engine::Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  // An approximate comparison would let small movements pass as unchanged and return a stale
  // placement.
  if (placed_ && same(position, placedPosition_) && same(lossyScale, placedScale_) && rotation.x == placedRotation_.x &&
      rotation.y == placedRotation_.y && rotation.z == placedRotation_.z && rotation.w == placedRotation_.w) {
    return placement_;
  }
  placement.position = position;
  switch (space) {
    case PathSpace::xy:
      // A flat path keeps only the rotation about the axis across its plane and drops the position
      // along that axis, so tilting the object does not tip the path out of its plane.
      placement.rotation = Quaternion::Euler(0.0f, 0.0f, t->EulerAngles().z);
      placement.position.z = 0.0f;
      break;
    case PathSpace::xz:
      placement.rotation = Quaternion::Euler(0.0f, t->EulerAngles().y, 0.0f);
      placement.position.y = 0.0f;
      break;
    case PathSpace::xyz:
      placement.rotation = t->Rotation();
      break;
  }
  // One uniform factor, the largest of the three: a scale of (1, 2, 1) enlarges the whole path by
  // 2.
  placement.scale = std::max({lossyScale.x, lossyScale.y, lossyScale.z});
  placement_ = placement;
  placedPosition_ = position;
  placedRotation_ = rotation;
  placedScale_ = lossyScale;
  placed_ = true;
  return placement;
}

int VertexPath::WrapIndex(int index) const {
  const int n = NumPoints();
  // C++ gives a negative remainder for a negative index. With 10 vertices, -1 stays -1 and becomes
  // 9 on the next line, while 10 becomes 0.
  const int k = index % n;
  return k < 0 ? k + n : k;
}

// ---- by index ----

Vector3 VertexPath::GetPositionAtIndex(int index) const {
  return CurrentPlacement().Point(localPoints[WrapIndex(index)]);
}

Vector3 VertexPath::GetLinePositionAtIndex(int index, float line) const {
  const int k = WrapIndex(index);
  // The offset is applied before placement, so it is scaled and turned with the path. Positive
  // values lie to the right of travel.
  return CurrentPlacement().Point(localPoints[k] + localNormals[k] * line);
}

Vector3 VertexPath::GetDirectionAtIndex(int index) const {
  const Placement placement = CurrentPlacement();
  const int k = WrapIndex(index);
  const Vector3 delta = placement.Point(localPoints[WrapIndex(k + 1)]) - placement.Point(localPoints[k]);
  // Points that coincide have no direction, so the result is zero. On a loop this happens at the
  // last vertex, which meets vertex 0.
  return delta.Magnitude() <= 0.00001f ? Vector3::Zero() : delta.Normalized();
}

// ---- by time and distance ----

TimeOnPathData VertexPath::CalculatePercentOnPathData(float t, EndOfPathInstruction endOfPathInstruction) const {
  switch (endOfPathInstruction) {
    case EndOfPathInstruction::Loop:
      // Lifts a negative time into range: -0.25 gains ceil(0.25) = 1 and becomes 0.75. A time of
      // exactly 1 wraps to 0 in the next line.
      if (t < 0.0f) t += std::ceil(std::fabs(t));
      t = std::fmod(t, 1.0f);
      break;
    case EndOfPathInstruction::Reverse:
      t = Mathf::PingPong(t, 1.0f);
      break;
    case EndOfPathInstruction::Stop:
      t = Mathf::Clamp01(t);
      break;
  }

  // Binary search for the pair of vertices whose times bracket t.
  int previous = 0;
  int next = NumPoints() - 1;
  // Starts near where t would fall if the vertices were evenly spaced, which shortens the search
  // when they nearly are.
  int i = Mathf::Clamp(Mathf::RoundToInt(t * static_cast<float>(NumPoints() - 1)), 0, NumPoints() - 1);
  while (true) {
    // With times 0, 0.2, 0.7, 1 and t = 0.5, the first guess is vertex 2, so next becomes 2.
    // Vertex 1 is tried next and becomes previous, giving the pair 1 and 2 at 0.3 / 0.5 = 0.6. For
    // t = 0 both indices end at 0.
    if (t <= times[i]) {
      next = i;
    } else {
      previous = i;
    }
    i = (next + previous) / 2;
    if (next - previous <= 1) break;
  }
  return {previous, next, Mathf::InverseLerp(times[previous], times[next], t)};
}

Vector3 VertexPath::GetPositionAtTime(float t, EndOfPathInstruction endOfPathInstruction) const {
  const TimeOnPathData data = CalculatePercentOnPathData(t, endOfPathInstruction);
  const Vector3 local =
      Vector3::Lerp(localPoints[data.previousIndex], localPoints[data.nextIndex], data.percentBetweenIndices);
  return CurrentPlacement().Point(local);
}

Vector3 VertexPath::GetDirectionAtTime(float t, EndOfPathInstruction endOfPathInstruction) const {
  const TimeOnPathData data = CalculatePercentOnPathData(t, endOfPathInstruction);
  const Vector3 local =
      Vector3::Lerp(localTangents[data.previousIndex], localTangents[data.nextIndex], data.percentBetweenIndices);
  return CurrentPlacement().Direction(local);
}

Vector3 VertexPath::GetPositionAtDistance(float dst, EndOfPathInstruction endOfPathInstruction) const {
  // Distances are divided by the path length, which must be above zero here and in the other
  // distance queries.
  return GetPositionAtTime(dst / length, endOfPathInstruction);
}

Vector3 VertexPath::GetDirectionAtDistance(float dst, EndOfPathInstruction endOfPathInstruction) const {
  return GetDirectionAtTime(dst / length, endOfPathInstruction);
}

Vector3 VertexPath::GetLinePositionAtDistance(float dst, float line) const {
  // Wraps round whether or not the path is closed: on a length of 100, a distance of -10 becomes
  // 0.9 and 250 becomes 0.5. Values further below zero may still be negative here, and the Loop
  // case below lifts them.
  float t = std::fmod(dst + length, length) / length;
  t = std::fmod(t, 1.0f);
  const TimeOnPathData data = CalculatePercentOnPathData(t, EndOfPathInstruction::Loop);
  const float p = data.percentBetweenIndices;
  const Vector3 point = Vector3::Lerp(localPoints[data.previousIndex], localPoints[data.nextIndex], p);
  const Vector3 normal = Vector3::Lerp(localNormals[data.previousIndex], localNormals[data.nextIndex], p);
  return CurrentPlacement().Point(point + normal * line);
}

int VertexPath::GetNextIndexAtDistance(float dst, EndOfPathInstruction endOfPathInstruction) const {
  return CalculatePercentOnPathData(dst / length, endOfPathInstruction).nextIndex;
}

int VertexPath::GetClosestIndexAtDistance(float dst, EndOfPathInstruction endOfPathInstruction) const {
  const TimeOnPathData data = CalculatePercentOnPathData(dst / length, endOfPathInstruction);
  // Compares the share of the way between the two vertices. An exact middle goes to the earlier
  // one.
  return data.percentBetweenIndices <= 0.5f ? data.previousIndex : data.nextIndex;
}

// ---- distances on the loop ----

void VertexPath::Unwrap(float& a, float& b) const {
  // Expects both distances within 0..length. If they are more than half a loop apart, the larger
  // drops by one length, so the shorter way round is compared: on a loop of 100, 95 and 5 become
  // -5 and 5. Exactly half a loop is left alone.
  if (std::fabs(a - b) > length / 2.0f) {
    if (a > b) {
      a -= length;
    } else {
      b -= length;
    }
  }
}

// Tells whether x is ahead of y by the shorter way round. On a loop of 100, 5 is ahead of 95,
// because 95 unwraps to -5.
bool VertexPath::IsDistanceBigger(float x, float y) const {
  float a = std::fmod(length + x, length);
  float b = std::fmod(length + y, length);
  Unwrap(a, b);
  return a > b;
}

float VertexPath::DistanceBetweenDistances(float x, float y, bool isSigned) const {
  float a = std::fmod(length + x, length);
  float b = std::fmod(length + y, length);
  Unwrap(a, b);
  // The signed result is positive when x is ahead: for 5 and 95 on a loop of 100 it is 10.
  return isSigned ? a - b : std::fabs(a - b);
}

// Tests whether this position lies from 310 behind to 10 ahead of the other one. Unwrapping needs
// half the loop to cover the longer side, so it expects a length of at least 620. The working
// values stay in the object's fields after the call.
bool VertexPath::IsInOtherTrafficRange(float myDist, float otherDist) {
  x1 = x2 = std::fmod(length + myDist, length);
  bound1 = std::fmod(otherDist - 310.0f + length, length);
  bound2 = std::fmod(otherDist + 10.0f + length, length);
  // The position is held twice because unwrapping may move it differently against the two bounds.
  // On a loop of 1000, position 950 and other 100 give bounds 790 and 110: x1 stays 950, x2
  // becomes -50, and both tests pass.
  Unwrap(x1, bound1);
  Unwrap(x2, bound2);
  return x1 >= bound1 && x2 <= bound2;
}

// ---- nearest point ----

float VertexPath::NearestOnSegment(const Vector3& a, const Vector3& b, const Vector3& point, float& t) {
  const Vector3 ab = b - a;
  const float lengthSquared = ab.SqrMagnitude();
  // Clamping keeps the nearest point between a and b, and a segment without length uses a itself.
  // From (0, 0, 0) to (10, 0, 0), the point (4, 0, 3) gives t = 0.4 and a squared distance of 9.
  t = lengthSquared > 0.0f ? Mathf::Clamp01(Vector3::Dot(point - a, ab) / lengthSquared) : 0.0f;
  return (a + ab * t - point).SqrMagnitude();
}

Vector2 VertexPath::GetClosestDistance(const Vector3& worldPoint, int lastIndex, bool optimized) const {
  int first = 0;
  int last = NumPoints() - 1;
  if (lastIndex >= 0) {
    // lastIndex is the end vertex returned by the previous call. For 7, the optimized search tests
    // the segments starting at 6 and 7, and the wider one those starting at 5 to 8. A negative
    // lastIndex searches the whole path. The narrow windows suit a point that moves little between
    // calls.
    first = optimized ? lastIndex - 1 : lastIndex - 2;
    last = optimized ? lastIndex : lastIndex + 1;
  }
  const Placement placement = CurrentPlacement();
  float best = std::numeric_limits<float>::max();
  int bestStart = WrapIndex(first);
  int bestEnd = WrapIndex(first + 1);
  float bestT = 0.0f;
  Vector3 start = placement.Point(localPoints[bestStart]);
  for (int i = first; i <= last; ++i) {
    // Wrapping here lets the window cross the start of a loop: for lastIndex 0 the search begins
    // at index -1, the last vertex.
    const int startIndex = WrapIndex(i);
    const int endIndex = WrapIndex(i + 1);
    const Vector3 end = placement.Point(localPoints[endIndex]);
    float t = 0.0f;
    const float distanceSquared = NearestOnSegment(start, end, worldPoint, t);
    // Accepting equal distances moves on to the later segment when the nearest point is a vertex
    // shared by two.
    if (distanceSquared <= best) {
      best = distanceSquared;
      bestStart = startIndex;
      bestEnd = endIndex;
      bestT = t;
    }
    start = end;
  }
  const float from = cumulativeLengthAtEachVertex[bestStart];
  const float to = cumulativeLengthAtEachVertex[bestEnd];
  // Returns the distance along the path and the segment's end vertex. A nearest point 0.3 of the
  // way from 40 to 50 gives 43.
  return {from + bestT * (to - from), static_cast<float>(bestEnd)};
}

// Mirrors GetClosestDistance for travel against the path's direction. It walks the segments
// downwards and returns the lower vertex, which is the one ahead for such travel and the lastIndex
// to pass next time.
Vector2 VertexPath::GetClosestDistanceReverse(const Vector3& worldPoint, int lastIndex, bool optimized) const {
  int first = NumPoints() - 1;
  int last = 0;
  if (lastIndex >= 0) {
    // Here i names a segment's upper vertex. For lastIndex 7 the optimized search tests 7 to 8 and
    // then 6 to 7, and the wider one runs from 8 to 9 down to 5 to 6.
    first = optimized ? lastIndex + 1 : lastIndex + 2;
    last = optimized ? lastIndex : lastIndex - 1;
  }
  const Placement placement = CurrentPlacement();
  float best = std::numeric_limits<float>::max();
  int bestLower = WrapIndex(first - 1);
  int bestUpper = WrapIndex(first);
  float bestT = 0.0f;
  Vector3 upper = placement.Point(localPoints[bestUpper]);
  for (int i = first; i >= last; --i) {
    const int upperIndex = WrapIndex(i);
    const int lowerIndex = WrapIndex(i - 1);
    const Vector3 lower = placement.Point(localPoints[lowerIndex]);
    float t = 0.0f;
    const float distanceSquared = NearestOnSegment(lower, upper, worldPoint, t);
    // Equal distances pass to the segment tested later, which here is the lower one.
    if (distanceSquared <= best) {
      best = distanceSquared;
      bestLower = lowerIndex;
      bestUpper = upperIndex;
      bestT = t;
    }
    upper = lower;
  }
  // Although the search runs backwards, the distance is still measured forwards from the start of
  // the path, so both searches give comparable values.
  const float from = cumulativeLengthAtEachVertex[bestLower];
  const float to = cumulativeLengthAtEachVertex[bestUpper];
  return {from + bestT * (to - from), static_cast<float>(bestLower)};
}

}  // namespace driving
