/*
 * Each late frame, works out the sprite's atlas rectangle and stores it in the image's material if
 * it differs from what is there.
 */
#include "garage/ui/widgets/TextureRectShaderPropertyFiller.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace garage {

void TextureRectShaderPropertyFiller::Awake() {
  if (!m_target) m_target = GetComponent<engine::Image>();
}

void TextureRectShaderPropertyFiller::LateUpdate() {
  engine::Image* image = m_target.Get();
  if (!image) return;
  // Stays in force for an image without a sprite as well; a packed sprite at (128, 64) sized 32 by
  // 32 gives (128, 64, 32, 32).
  engine::Vector4 wanted = c_defaultRect;
  if (image->sprite() && image->sprite()->Packed()) {
    const engine::Rect& r = image->ActiveSprite()->TextureRect();
    wanted = engine::Vector4(r.x, r.y, r.width, r.height);
  }
  engine::Material* material = image->material().get();
  if (!material) return;
  if (material->HasProperty(c_textureRectPropName) && material->GetVector(c_textureRectPropName) == wanted) return;
  material->SetVector(c_textureRectPropName, wanted);
}

}  // namespace garage
