/*
 * Clamps a group's alpha to 0..1 and walks up the hierarchy to decide whether controls may be
 * used.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->Parent()) {
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      // Tested before ignoreParentGroups_, so a group that ignores its parents can still refuse.
      if (!g->interactable_) return false;
      if (g->ignoreParentGroups_) return true;
    }
  }
  return true;
}

}  // namespace engine
