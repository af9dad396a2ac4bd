#pragma once
// TextureRectShaderPropertyFiller: hands an image's shader the rectangle of its sprite
// on the atlas texture (x, y, width, height in texels) in "_TextureRect", so a shader
// can work in the sprite's own coordinates; (0, 0, 1, 1) when the sprite is not packed
// into an atlas. The material is written only when the value changes.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"

namespace engine {
class Image;
}

namespace garage {

class TextureRectShaderPropertyFiller : public engine::Behaviour {
 public:
  static constexpr const char* c_textureRectPropName = "_TextureRect";
  static constexpr engine::Vector4 c_defaultRect{0.0f, 0.0f, 1.0f, 1.0f};

  engine::Ref<engine::Image> m_target;  // its own image when not set

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace garage
