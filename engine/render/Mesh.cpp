/*
 * Holds the CPU side of a mesh and keeps a version count that tells the renderer when its GPU copy
 * is stale. Stream setters replace the data whole and bump the version, but only SetTriangles also
 * refreshes the bounds, so vertices go in first and triangles after. Code that moves vertices
 * later must call RecalculateBounds itself.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/GpuResources.h"

namespace engine {

// native_ and version_ are left out on purpose: they take their defaults of 0 and 1, so two meshes
// never release the same GPU handle.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      tangents_(other.tangents_),
      uv_(other.uv_),
      colors_(other.colors_),
      subMeshes_(other.subMeshes_),
      bounds_(other.bounds_) {}

// The target keeps its own GPU handle and bumps its own version instead of taking the other's,
// which marks its GPU copy as outdated.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name_ = other.name_;
  vertices_ = other.vertices_;
  normals_ = other.normals_;
  tangents_ = other.tangents_;
  uv_ = other.uv_;
  colors_ = other.colors_;
  subMeshes_ = other.subMeshes_;
  bounds_ = other.bounds_;
  Touch();
  return *this;
}

Mesh::~Mesh() { detail::ReleaseGpuMesh(native_, this); }

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  Touch();
}
void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  Touch();
}
void Mesh::SetTangents(std::vector<Vector4> tangents) {
  tangents_ = std::move(tangents);
  Touch();
}
void Mesh::SetUv(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Touch();
}
void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  Touch();
}

void Mesh::SetSubMeshCount(int count) {
  // At least one sub-mesh always remains: a count of 0 or -2 gives 1.
  subMeshes_.resize(static_cast<std::size_t>(std::max(count, 1)));
  Touch();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
  static const std::vector<int> none;
  if (subMesh < 0 || subMesh >= SubMeshCount()) return none;
  return subMeshes_[static_cast<std::size_t>(subMesh)];
}

std::vector<int> Mesh::Triangles() const {
  std::vector<int> all;
  for (auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}

bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
  if (subMesh < 0) {
    Debug::LogError(Str("Mesh '", name_, "': no sub-mesh ", subMesh));
    return false;
  }
  if (triangles.size() % 3 != 0) {
    Debug::LogError(Str("Mesh '", name_, "': ", triangles.size(), " triangle indices are not a multiple of 3"));
    return false;
  }
  for (int index : triangles) {
    if (index < 0 || index >= VertexCount()) {
      Debug::LogError(Str("Mesh '", name_, "': triangle index ", index, " is outside its ", VertexCount(), " vertices"));
      return false;
    }
  }
  // Reached only after all checks have passed, so a refused call changes nothing. Setting sub-mesh
  // 3 on a mesh with one grows the list to four, with 1 and 2 empty.
  if (subMesh >= SubMeshCount()) subMeshes_.resize(static_cast<std::size_t>(subMesh) + 1);
  subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
  RecalculateBounds();
  Touch();
  return true;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 min = vertices_[0], max = vertices_[0];
  for (auto& v : vertices_) {
    min = Vector3::Min(min, v);
    max = Vector3::Max(max, v);
  }
  bounds_.SetMinMax(min, max);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(vertices_.size());
  for (auto& tris : subMeshes_) {
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      auto a = static_cast<std::size_t>(tris[i]), b = static_cast<std::size_t>(tris[i + 1]),
           c = static_cast<std::size_t>(tris[i + 2]);
      // Clockwise seen from the front: this cross product points out of the front.
      Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      // The cross product's length is twice the triangle's area, so adding it unnormalised gives
      // larger triangles more weight.
      sums[a] += n;
      sums[b] += n;
      sums[c] += n;
    }
  }
  for (auto& n : sums) {
    float length = n.Magnitude();
    // Unused vertices, and those whose normals cancel out, have length 0 and would divide by zero.
    n = length > 0.0f ? n / length : Vector3::Up();
  }
  normals_ = std::move(sums);
  Touch();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  uv_.clear();
  colors_.clear();
  subMeshes_.assign(1, {});
  bounds_ = Bounds();
  Touch();
}

}  // namespace engine
