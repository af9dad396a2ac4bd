#pragma once
// TextureUtils: shared textures made at run time.

#include <memory>

#include "engine/render/Texture.h"

namespace framework {

class TextureUtils {
 public:
  // A 2 x 2 fully transparent RGBA texture, made at first use and shared for the run;
  // never release it.
  static std::shared_ptr<engine::Texture2D> EmptyTexture();
};

}  // namespace framework
