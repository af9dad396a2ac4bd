/*
 * Adjusts a rectangle's pivot and multiplies vectors, holding no state.
 */
#include "framework/ui/RectLayoutUtils.h"

#include "engine/ui/RectTransform.h"

namespace framework {

void RectLayoutUtils::CenterPivot(engine::RectTransform* rect) {
  if (!rect) return;
  // Read before the pivot changes, since the shift is measured from the old one.
  const engine::Vector2 old = rect->Pivot();
  const engine::Vector2 size = rect->rect().Size();
  const engine::Vector3 scale = rect->LocalScale();
  rect->SetPivot(engine::Vector2(0.5f, 0.5f));
  // Makes up for the pivot's move: from pivot (0, 0), size 100 x 40 and scale 1 the position
  // shifts by (50, 20).
  rect->SetAnchoredPosition(rect->AnchoredPosition() +
                            engine::Vector2((0.5f - old.x) * size.x * scale.x, (0.5f - old.y) * size.y * scale.y));
}

engine::Vector2 RectLayoutUtils::MultiplyV2(std::initializer_list<engine::Vector2> vectors) {
  engine::Vector2 product(1.0f, 1.0f);
  for (const engine::Vector2& v : vectors) product = engine::Vector2(product.x * v.x, product.y * v.y);
  return product;
}

}  // namespace framework
