#pragma once
// Sprite: a rectangle of a texture (all of it, or one entry of an atlas) that an
// image shows.

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
 public:
  // `rect` in texels, from the texture's lower-left corner; `packed` marks an atlas entry.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, bool packed = false,
                                        std::string name = {});
  // The whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name = {});

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const Rect& TextureRect() const { return rect_; }
  bool Packed() const { return packed_; }
  const std::string& Name() const { return name_; }
  Vector2 Size() const { return rect_.Size(); }
  // The rectangle in uv space (0..1 of the texture).
  Rect UvRect() const;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  bool packed_ = false;
  std::string name_;
};

}  // namespace engine
