/*
 * Turns a mesh into a Bullet shape, either a convex hull of its vertices or its triangles as they
 * stand. The transform's scale is multiplied into every point, so the finished shape carries it. A
 * null result means the mesh has nothing to build from.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Debug.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// A triangle mesh shape that owns its triangles.
class OwnedMeshShape : public btBvhTriangleMeshShape {
 public:
  // The base class is constructed before mesh_, so mesh.get() is read before the move empties the
  // pointer. Bullet keeps only that raw pointer, hence the member that holds the triangles.
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
      : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

 private:
  std::unique_ptr<btTriangleMesh> mesh_;
};

// Convex hulls get a thin margin: Bullet puts it outside the points.
constexpr float kHullMargin = 0.01f;

}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale, bool convexOnly) const {
  if (!mesh_ || mesh_->Vertices().empty()) return nullptr;
  const std::vector<Vector3>& vertices = mesh_->Vertices();
  auto at = [&](int index) { return detail::ToBt(Vector3::Scale(vertices[static_cast<std::size_t>(index)], scale)); };
  if (convex_ || convexOnly) {
    if (!convex_ && !warned_) {
      warned_ = true;
      Debug::LogWarning(Str("MeshCollider '", Name(), "' is not convex but moves or is a trigger: using its convex hull"));
    }
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounding box update, which would otherwise run for every point;
    // recalcLocalAabb then does it once.
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i) hull->addPoint(at(i), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    return hull;
  }
  // The mesh keeps its indices inside its vertices.
  const std::vector<int> triangles = mesh_->Triangles();
  if (triangles.size() < 3) return nullptr;
  auto mesh = std::make_unique<btTriangleMesh>();
  // Leftover indices that make no full triangle are dropped: 7 indices give triangles at 0 and 3,
  // and the loop stops at 6.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    mesh->addTriangle(at(triangles[i]), at(triangles[i + 1]), at(triangles[i + 2]), false);
  }
  return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace engine
