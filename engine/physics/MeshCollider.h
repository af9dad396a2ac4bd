#pragma once
// MeshCollider: a shape from triangles in the transform's local space.
//
// Convex (SetConvex(true)): the convex hull of the vertices; works on moving bodies
// and as a trigger. Not convex: the triangles themselves, for static geometry such
// as roads and barriers; on a rigid body or as a trigger a non-convex mesh is used
// as its convex hull (a warning is logged once).

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  // Vertices, and three vertex indices per triangle. Triangles with an index
  // outside the vertices are dropped with a logged error.
  void SetGeometry(std::vector<Vector3> vertices, std::vector<int> triangles);
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<int>& Triangles() const { return triangles_; }

  bool Convex() const { return convex_; }
  void SetConvex(bool convex);

 private:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool convexOnly) const override;
  Vector3 ShapeCenter() const override { return Vector3::Zero(); }

  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  bool convex_ = false;
  mutable bool warned_ = false;
};

}  // namespace engine
