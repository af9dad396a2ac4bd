/*
 * Box operations that mostly work on the two corners: growing to include something computes new
 * corners and passes them to SetMinMax, which turns them back into center and extents.
 */
#include "engine/math/Bounds.h"

namespace engine {

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
  extents = (max - min) * 0.5f;
  center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  // Two opposite corners are enough, because the box is axis-aligned and the other corners lie
  // between them.
  Encapsulate(other.Min());
  Encapsulate(other.Max());
}

void Bounds::Expand(float amount) { Expand(Vector3(amount, amount, amount)); }

// Extents are half the size, so an amount of 2 adds 1 to them and 2 to the size.
void Bounds::Expand(const Vector3& amount) { extents += amount * 0.5f; }

bool Bounds::Contains(const Vector3& point) const {
  Vector3 min = Min(), max = Max();
  return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
         point.z <= max.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  Vector3 min = Min(), max = Max(), otherMin = other.Min(), otherMax = other.Max();
  // Boxes are apart as soon as their ranges are apart on one axis, so all three must overlap.
  return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
         min.z <= otherMax.z && max.z >= otherMin.z;
}

// Clamps each component: for a range of -1..1, 5 becomes 1 and 0.3 stays.
Vector3 Bounds::ClosestPoint(const Vector3& point) const { return Vector3::Min(Vector3::Max(point, Min()), Max()); }

float Bounds::SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }

}  // namespace engine
