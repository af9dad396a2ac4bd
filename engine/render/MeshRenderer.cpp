/*
 * Finds the mesh through the MeshFilter beside the renderer on each call, so a changed filter
 * takes effect at once, and turns its local box into a world box.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::GetMesh() const {
  auto* filter = GetComponent<MeshFilter>();
  return filter ? filter->SharedMesh().get() : nullptr;
}

engine::Bounds MeshRenderer::Bounds() const {
  const Matrix4x4& m = transform()->LocalToWorldMatrix();
  const Mesh* mesh = GetMesh();
  if (!mesh) return engine::Bounds(m.MultiplyPoint3x4(Vector3::Zero()), Vector3::Zero());
  const engine::Bounds& local = mesh->GetBounds();
  // The world box of a transformed box: centre moved, extents through |M|.
  Vector3 center = m.MultiplyPoint3x4(local.center);
  Vector3 e = local.extents;
  Vector3 extents;
  // Absolute values keep rotated axes from cancelling: extents (1, 2, 3) turned 90 degrees about z
  // become (2, 1, 3).
  for (int row = 0; row < 3; ++row) {
    extents[row] = std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
  }
  engine::Bounds world;
  world.center = center;
  world.extents = extents;
  return world;
}

}  // namespace engine
