#pragma once
// Axis-aligned box given by its center and extents (half its size).

#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // Note: takes the full size, not the extents.
  constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

  constexpr Vector3 Size() const { return extents * 2.0f; }
  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  void SetMinMax(const Vector3& min, const Vector3& max);

  // Grows the box to include the point or the other box.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // Grows the size by amount along every axis (half of it on each side).
  void Expand(float amount);
  void Expand(const Vector3& amount);

  // Inclusive of the faces.
  bool Contains(const Vector3& point) const;
  // True when the boxes overlap or touch.
  bool Intersects(const Bounds& other) const;
  // The point of the box nearest to point (point itself when inside).
  Vector3 ClosestPoint(const Vector3& point) const;
  // Squared distance from point to the box; 0 inside.
  float SqrDistance(const Vector3& point) const;
};

}  // namespace engine
