/*
 * Swaps the alpha in a graphic's colour; the null check lets callers pass an empty Ref's pointer
 * unchecked.
 */
#include "garage/ui/animation/UIAnimTargets.h"

#include "engine/ui/Graphic.h"

namespace garage::uianim {

void SetAlpha(engine::Graphic* graphic, float alpha) {
  if (!graphic) return;
  engine::Color c = graphic->color();
  c.a = alpha;
  graphic->SetColor(c);
}

}  // namespace garage::uianim
