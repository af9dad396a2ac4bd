#pragma once
// UiMesh: the geometry a graphic builds for one frame, in its local space
// (relative to its pivot), in pieces that share a texture.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/render/UiRenderQueue.h"

namespace engine {

class UiMesh {
 public:
  struct Piece {
    std::shared_ptr<Texture> texture;  // null: untextured
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
  };

  // The texture of what is added next; a change starts a new piece.
  void SetTexture(std::shared_ptr<Texture> texture);
  // An axis-aligned quad from min to max with the uv rectangle uvMin..uvMax.
  void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color);
  // A convex polygon as a fan around its first vertex.
  void AddFan(const std::vector<UiVertex>& polygon);

  std::vector<Piece>& Pieces() { return pieces_; }
  const std::vector<Piece>& Pieces() const { return pieces_; }
  void Clear() { pieces_.clear(); }

 private:
  Piece& Current();
  std::vector<Piece> pieces_;
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine
