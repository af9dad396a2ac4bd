/*
 * Rebuilds each mesh piece as five copies of its geometry: four shifted and tinted, then the
 * original.
 */
#include "engine/ui/Outline.h"

#include "engine/ui/UiMesh.h"

namespace engine {

void Outline::ModifyMesh(UiMesh& mesh) const {
  const Vector2 d = effectDistance_;
  const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  const Color32 tint(effectColor_);
  for (auto& piece : mesh.Pieces()) {
    const std::size_t n = piece.vertices.size();
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(n * 5);
    indices.reserve(piece.indices.size() * 5);
    // Triangles draw in index order, so the unchanged original comes last (k = 4) and covers the
    // tinted copies.
    for (int k = 0; k < 5; ++k) {
      // Moves the indices on to this copy's vertices: with 4 vertices the bases are 0, 4, 8, 12
      // and 16.
      const auto base = static_cast<std::uint32_t>(vertices.size());
      for (const UiVertex& v : piece.vertices) {
        UiVertex copy = v;
        if (k < 4) {
          copy.position += offsets[k];
          copy.color = tint;
          // Alphas of 128 and 128 give 128 * 128 / 255 = 64.
          if (useGraphicAlpha_) copy.color.a = static_cast<std::uint8_t>(tint.a * v.color.a / 255);
        }
        vertices.push_back(copy);
      }
      for (std::uint32_t i : piece.indices) indices.push_back(base + i);
    }
    piece.vertices = std::move(vertices);
    piece.indices = std::move(indices);
  }
}

}  // namespace engine
