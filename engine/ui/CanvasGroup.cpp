#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Walks the enabled groups from `go` upwards until one ignores its parents; stops early when `visit` answers false.
template <typename F>
void ForEachGroup(const GameObject* go, F&& visit) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->Parent()) {
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      if (!visit(*g) || g->IgnoreParentGroups()) return;
    }
  }
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1.0f;
  ForEachGroup(go, [&](const CanvasGroup& g) {
    a *= g.alpha_;
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { return ok = g.interactable_; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts_; });
  return ok;
}

}  // namespace engine
