#pragma once
// Checks shared by the road mesh tests.

#include <gtest/gtest.h>

#include <cstddef>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace driving::test {

// Every index names a vertex, and every triangle has an area and faces up (its
// front, clockwise seen from above, towards the sky).
inline ::testing::AssertionResult CleanUpwardSurface(const engine::Mesh& mesh, float minArea = 1e-3f) {
  const auto& v = mesh.Vertices();
  const std::vector<int> indices = mesh.Triangles();
  if (indices.empty()) return ::testing::AssertionFailure() << "no triangles";
  if (indices.size() % 3 != 0) return ::testing::AssertionFailure() << indices.size() << " indices";
  for (int index : indices) {
    if (index < 0 || index >= mesh.VertexCount()) return ::testing::AssertionFailure() << "index " << index << " out of range";
  }
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    const engine::Vector3& a = v[static_cast<std::size_t>(indices[i])];
    const engine::Vector3 n = engine::Vector3::Cross(v[static_cast<std::size_t>(indices[i + 1])] - a,
                                                     v[static_cast<std::size_t>(indices[i + 2])] - a);
    const float area = n.Magnitude() / 2.0f;
    if (area < minArea) return ::testing::AssertionFailure() << "triangle " << i / 3 << " has area " << area;
    if (n.y / n.Magnitude() < 0.9f) {
      return ::testing::AssertionFailure() << "triangle " << i / 3 << " faces (" << n.x << ", " << n.y << ", " << n.z << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace driving::test
