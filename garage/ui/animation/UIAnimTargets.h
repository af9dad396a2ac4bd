#pragma once
// Small helpers the animation step kinds share: scales given as two numbers, and the
// alpha of a graphic with its other channels kept.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Graphic;
}

namespace garage::uianim {

// A scale given as (x, y): the depth scale is 0.
inline engine::Vector3 FlatScale(engine::Vector2 scale) { return {scale.x, scale.y, 0.0f}; }
// Sets the graphic's alpha, keeping red, green and blue; nothing without a graphic.
void SetAlpha(engine::Graphic* graphic, float alpha);

}  // namespace garage::uianim
