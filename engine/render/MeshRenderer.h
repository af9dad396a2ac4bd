#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its game object.

#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

class MeshRenderer : public Renderer {
 public:
  // The filter's mesh, or null.
  const Mesh* GetMesh() const;
  // The mesh's bounds through the object's transform; a point at the object's
  // position without a mesh.
  engine::Bounds Bounds() const override;
};

}  // namespace engine
