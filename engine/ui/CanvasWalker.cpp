/*
 * Flattens the canvas hierarchies into one back-to-front list. Collect sorts the canvases that
 * draw on their own, then a Walker descends each depth first and appends an element per enabled
 * graphic. WalkState carries alpha, blocking and clipping downwards. A nested canvas that
 * overrides sorting is left out of its parent's walk and visited as its own layer, after Inherited
 * has gathered what its ancestors add.
 */
#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Passed to Visit by value, so what one object adds reaches its children but never its siblings.
struct WalkState {
  float alpha = 1.0f;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  // The inner max keeps rectangles that don't meet from turning inside out: spans 0..10 and 20..30
  // give 20..20, an empty clip.
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

void ApplyGroups(const GameObject* go, WalkState& st) {
  for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
    if (!g->Enabled()) continue;
    // A group at 0.5 under another at 0.5 yields 0.25, or 0.5 when it ignores its parents.
    st.alpha = g->IgnoreParentGroups() ? g->Alpha() : st.alpha * g->Alpha();
    st.blocks = g->IgnoreParentGroups() ? g->BlocksRaycasts() : st.blocks && g->BlocksRaycasts();
  }
}

Mask* EnabledMask(const GameObject* go) {
  Mask* m = go->GetComponent<Mask>();
  return m && m->Enabled() ? m : nullptr;
}

void ApplyMask(const GameObject* go, WalkState& st) {
  if (!EnabledMask(go)) return;
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  if (!rt) return;
  Rect r = rt->WorldRect();
  st.clip = st.clipped ? Intersect(st.clip, r) : r;
  st.clipped = true;
}

class Walker {
 public:
  Walker(Canvas* canvas, std::vector<UiElement>& out) : canvas_(canvas), out_(out) {
    raycaster_ = canvas->GetComponent<GraphicRaycaster>();
    if (raycaster_ && !raycaster_->Enabled()) raycaster_ = nullptr;
  }

  // layerRoot is true just for the canvas a walk starts from; without it an overriding canvas
  // would be turned away by its own check.
  void Visit(Transform* t, WalkState st, bool layerRoot) {
    GameObject* go = t->gameObject();
    if (!go->ActiveInHierarchy()) return;
    if (!layerRoot) {
      if (auto* c = go->GetComponent<Canvas>(); c && (!c->Enabled() || c->OverrideSorting())) return;
    }
    ApplyGroups(go, st);
    const bool hiddenMaskGraphic = EnabledMask(go) && !EnabledMask(go)->ShowMaskGraphic();
    for (Graphic* g : go->GetComponents<Graphic>()) {
      if (!g->IsActiveAndEnabled()) continue;
      UiElement e;
      e.graphic = g;
      e.canvas = canvas_;
      e.alpha = st.alpha;
      e.clipped = st.clipped && g->Maskable();
      e.clip = st.clip;
      // A hidden mask graphic is still listed and takes a depth, so it can receive pointer hits
      // without being drawn.
      e.drawn = !hiddenMaskGraphic;
      e.raycastable = raycaster_ && st.blocks && g->RaycastTarget();
      e.sortingOrder = canvas_->SortingOrder();
      e.depth = depth_++;
      out_.push_back(e);
    }
    // Applied after the object's own graphics are recorded, so a mask clips its descendants but
    // not itself.
    ApplyMask(go, st);
    for (Transform* child : t->Children()) Visit(child, st, false);
  }

 private:
  Canvas* canvas_;
  GraphicRaycaster* raycaster_;
  std::vector<UiElement>& out_;
  int depth_ = 0;
};

// For a canvas that sorts on its own: what the objects above it add; false when a
// disabled canvas above hides it.
bool Inherited(Canvas* canvas, WalkState& st) {
  // Gathered from the parent upwards, then replayed from the top down, because a group that
  // ignores its parents must discard what came from above it, not below.
  std::vector<const GameObject*> chain;
  for (Transform* t = canvas->transform()->Parent(); t; t = t->Parent()) chain.push_back(t->gameObject());
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (auto* c = (*it)->GetComponent<Canvas>(); c && !c->Enabled()) return false;
    ApplyGroups(*it, st);
    ApplyMask(*it, st);
  }
  return true;
}

}  // namespace

std::vector<UiElement> CanvasWalker::Collect() {
  std::vector<Canvas*> layers;
  for (Canvas* c : UiSystem::Canvases()) {
    if (c->IsActiveAndEnabled() && (c->IsRootCanvas() || c->OverrideSorting())) layers.push_back(c);
  }
  // The stable sort leaves canvases of equal order as UiSystem lists them.
  std::stable_sort(layers.begin(), layers.end(), [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  std::vector<UiElement> out;
  for (Canvas* c : layers) {
    WalkState st;
    if (!c->IsRootCanvas() && !Inherited(c, st)) continue;
    Walker(c, out).Visit(c->transform(), st, true);
  }
  return out;
}

}  // namespace engine
