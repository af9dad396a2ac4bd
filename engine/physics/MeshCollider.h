#pragma once
// MeshCollider: a shape from a mesh's triangles (all its sub-meshes), in the
// transform's local space.
//
// Convex (SetConvex(true)): the convex hull of the vertices; works on moving bodies
// and as a trigger. Not convex: the triangles themselves, for static geometry such
// as roads and barriers; on a rigid body or as a trigger a non-convex mesh is used
// as its convex hull (a warning is logged once). The mesh is read when the shape is
// built: set it again after editing it.

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

  bool Convex() const { return convex_; }
  void SetConvex(bool convex);

 private:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool convexOnly) const override;
  Vector3 ShapeCenter() const override { return Vector3::Zero(); }

  std::shared_ptr<Mesh> mesh_;
  bool convex_ = false;
  mutable bool warned_ = false;
};

}  // namespace engine
