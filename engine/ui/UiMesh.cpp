/*
 * Gathers quads and convex fans into pieces. A piece is opened when geometry arrives rather than
 * when the texture is set, so setting a texture and adding nothing leaves no empty piece.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

UiMesh::Piece& UiMesh::Current() {
  // Only the last piece is compared, so textures A, B, A give three pieces and the drawing order
  // is kept.
  if (pieces_.empty() || pieces_.back().texture != texture_) {
    pieces_.push_back(Piece{texture_, {}, {}});
  }
  return pieces_.back();
}

void UiMesh::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color) {
  Piece& p = Current();
  auto base = static_cast<std::uint32_t>(p.vertices.size());
  p.vertices.push_back({Vector2(min.x, min.y), Vector2(uvMin.x, uvMin.y), color});
  p.vertices.push_back({Vector2(min.x, max.y), Vector2(uvMin.x, uvMax.y), color});
  p.vertices.push_back({Vector2(max.x, max.y), Vector2(uvMax.x, uvMax.y), color});
  p.vertices.push_back({Vector2(max.x, min.y), Vector2(uvMax.x, uvMin.y), color});
  // Indices count within the piece: a second quad has base 4 and adds 4, 5, 6 and 6, 7, 4.
  p.indices.insert(p.indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void UiMesh::AddFan(const std::vector<UiVertex>& polygon) {
  if (polygon.size() < 3) return;
  Piece& p = Current();
  auto base = static_cast<std::uint32_t>(p.vertices.size());
  p.vertices.insert(p.vertices.end(), polygon.begin(), polygon.end());
  for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i) p.indices.insert(p.indices.end(), {base, base + i, base + i + 1});
}

}  // namespace engine
