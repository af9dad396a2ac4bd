/*
 * Builds sprites and turns their texel rectangle into the uv rectangle that drawing code needs.
 * The overload without a rectangle measures the texture and passes on to the main one with packed
 * false.
 */
#include "engine/ui/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, bool packed, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->packed_ = packed;
  s->name_ = std::move(name);
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name) {
  // Measured before the texture is moved into the call below; a null texture gives an empty
  // rectangle.
  Rect whole = texture ? Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())) : Rect();
  return Create(std::move(texture), whole, false, std::move(name));
}

Rect Sprite::UvRect() const {
  if (!texture_) return Rect(0, 0, 1, 1);
  const float w = static_cast<float>(texture_->Width());
  const float h = static_cast<float>(texture_->Height());
  // On a 256 x 128 texture, a rect of (64, 32, 64, 64) becomes (0.25, 0.25, 0.25, 0.5).
  return Rect(rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h);
}

}  // namespace engine
