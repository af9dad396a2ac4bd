#pragma once
// Mesh: vertex data (positions, normals, tangents, UVs, colours) and triangle
// lists, one per sub-mesh (a renderer draws sub-mesh i with its material i).
//
// Triangles wind clockwise seen from their front side, as the primitives build
// them. Setting vertex data never resizes the other streams: a stream that is
// empty or shorter than the positions reads as its default (normal up, tangent
// (1, 0, 0, 1), UV 0, colour white) when drawn. A copy is a new mesh with the
// same data and no GPU copy of its own yet.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Mesh {
 public:
  Mesh() = default;
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  ~Mesh();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<Vector3>& Normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> normals);
  const std::vector<Vector4>& Tangents() const { return tangents_; }
  void SetTangents(std::vector<Vector4> tangents);
  const std::vector<Vector2>& Uv() const { return uv_; }
  void SetUv(std::vector<Vector2> uv);
  const std::vector<Color>& Colors() const { return colors_; }
  void SetColors(std::vector<Color> colors);

  int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // Adds empty sub-meshes or drops the last ones.
  void SetSubMeshCount(int count);
  // The triangle indices of one sub-mesh (three per triangle); empty for a bad index.
  const std::vector<int>& GetTriangles(int subMesh = 0) const;
  // Every sub-mesh's indices, in sub-mesh order.
  std::vector<int> Triangles() const;
  // Sets a sub-mesh's triangles (adding sub-meshes up to it) and recalculates the
  // bounds. Refused with a logged error, leaving the mesh as it was, when the count
  // is not a multiple of 3 or an index is outside the vertices.
  bool SetTriangles(std::vector<int> triangles, int subMesh = 0);

  // Local-space bounds, as last recalculated or set.
  const Bounds& GetBounds() const { return bounds_; }
  void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
  void RecalculateBounds();
  // Per-vertex normals from the area-weighted normals of the triangles using each
  // vertex (vertices shared by no triangle get the up vector).
  void RecalculateNormals();

  // Empties every stream and sub-mesh (one empty sub-mesh stays).
  void Clear();

  // Bumped on every change the GPU copy must follow.
  std::uint64_t Version() const { return version_; }
  // The renderer's handle for this mesh (0 while none is made).
  std::uintptr_t NativeHandle() const { return native_; }
  void SetNativeHandle(std::uintptr_t handle) { native_ = handle; }

 private:
  void Touch() { ++version_; }

  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<std::vector<int>> subMeshes_{1};
  Bounds bounds_;
  std::uint64_t version_ = 1;
  std::uintptr_t native_ = 0;
};

}  // namespace engine
