/*
 * Copies one group's alpha, or 1 minus it, to another: with inverse, a parent at 0.3 gives 0.7.
 */
#include "garage/ui/widgets/CanvasGroupAlphaFolower.h"

#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"

namespace garage {

void CanvasGroupAlphaFolower::LateUpdate() {
  if (!parent || !child) return;
  const float alpha = inverse ? engine::Mathf::Clamp01(1.0f - parent->Alpha()) : parent->Alpha();
  child->SetAlpha(alpha);
  child->SetBlocksRaycasts(child->Alpha() == 1.0f);
}

}  // namespace garage
