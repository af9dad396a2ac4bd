#include "engine/physics/MeshCollider.h"

#include "engine/core/Debug.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// A triangle mesh shape that owns its triangles.
class OwnedMeshShape : public btBvhTriangleMeshShape {
 public:
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
      : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

 private:
  std::unique_ptr<btTriangleMesh> mesh_;
};

// Convex hulls get a thin margin: Bullet puts it outside the points.
constexpr float kHullMargin = 0.01f;

}  // namespace

void MeshCollider::SetGeometry(std::vector<Vector3> vertices, std::vector<int> triangles) {
  const int count = static_cast<int>(vertices.size());
  std::vector<int> kept;
  kept.reserve(triangles.size());
  bool bad = triangles.size() % 3 != 0;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      bad = true;
      continue;
    }
    kept.insert(kept.end(), {a, b, c});
  }
  if (bad) Debug::LogError(Str("MeshCollider '", Name(), "': dropped triangles with indices outside its ", count, " vertices"));
  vertices_ = std::move(vertices);
  triangles_ = std::move(kept);
  ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale, bool convexOnly) const {
  if (vertices_.empty()) return nullptr;
  if (convex_ || convexOnly) {
    if (!convex_ && !warned_) {
      warned_ = true;
      Debug::LogWarning(Str("MeshCollider '", Name(), "' is not convex but moves or is a trigger: using its convex hull"));
    }
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& v : vertices_) hull->addPoint(detail::ToBt(Vector3::Scale(v, scale)), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    return hull;
  }
  if (triangles_.empty()) return nullptr;
  auto mesh = std::make_unique<btTriangleMesh>();
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    auto at = [&](std::size_t k) {
      return detail::ToBt(Vector3::Scale(vertices_[static_cast<std::size_t>(triangles_[k])], scale));
    };
    mesh->addTriangle(at(i), at(i + 1), at(i + 2), false);
  }
  return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace engine
