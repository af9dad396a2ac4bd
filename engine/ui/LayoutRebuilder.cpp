/*
 * Lays out a subtree in four passes for each outermost controller: horizontal inputs from children
 * up to parents, horizontal placement from parents down, then the same two passes vertically.
 * Controllers enter a shared list through TrackController, and Rebuild filters that list instead
 * of searching the tree for them. The LayoutUtility queries combine the active layout elements on
 * one object into a single size.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Casts across to T, so T can be a layout interface unrelated to the component base class.
template <typename T>
std::vector<T*> Active(const GameObject* go) {
  std::vector<T*> out;
  for (auto& c : go->Components()) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsActiveAndEnabled()) out.push_back(t);
  }
  return out;
}

// Lists parents before their children, so walking the result backwards visits children first. An
// inactive object cuts off its whole subtree.
void Collect(RectTransform* rt, std::vector<RectTransform*>& out) {
  if (!rt->gameObject()->ActiveInHierarchy()) return;
  out.push_back(rt);
  for (Transform* child : rt->Children()) {
    if (auto* c = dynamic_cast<RectTransform*>(child)) Collect(c, out);
  }
}

struct Controllers {
  std::vector<Ref<Behaviour>> active;
};

Controllers& Tracked() { return RunState<Controllers>(); }

void RunControllers(const std::vector<RectTransform*>& topDown, void (ILayoutController::*set)()) {
  for (RectTransform* rt : topDown) {
    auto controllers = Active<ILayoutController>(rt->gameObject());
    // Controllers that report ControlsSelf run first on each object; the stable partition keeps
    // component order within both sets.
    std::stable_partition(controllers.begin(), controllers.end(), [](ILayoutController* c) { return c->ControlsSelf(); });
    for (ILayoutController* c : controllers) (c->*set)();
  }
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  float v = 0.0f;
  for (auto* e : Active<ILayoutElement>(rect->gameObject())) v = std::max(v, axis == 0 ? e->MinWidth() : e->MinHeight());
  return v;
}

// Starts from the minimum, so the result is never below it: minimum 50 and preferred 30 give 50.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  float v = GetMinSize(rect, axis);
  for (auto* e : Active<ILayoutElement>(rect->gameObject())) {
    v = std::max(v, axis == 0 ? e->PreferredWidth() : e->PreferredHeight());
  }
  return v;
}

// The start at 0 hides negative flexibility, such as the -1 a LayoutGroup begins with.
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  float v = 0.0f;
  for (auto* e : Active<ILayoutElement>(rect->gameObject())) {
    v = std::max(v, axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight());
  }
  return v;
}

void LayoutRebuilder::TrackController(Behaviour* controller) {
  auto& active = Tracked().active;
  if (std::find(active.begin(), active.end(), controller) == active.end()) active.emplace_back(controller);
}

void LayoutRebuilder::UntrackController(Behaviour* controller) {
  // Also drops references whose controller is gone.
  std::erase_if(Tracked().active, [controller](const Ref<Behaviour>& c) { return !c || c == controller; });
}

void LayoutRebuilder::Rebuild(RectTransform* root) {
  if (!root || !root->gameObject()->ActiveInHierarchy()) return;
  // The rectangles of the active controllers under root, and of them the outermost.
  std::vector<RectTransform*> controlled;
  for (const Ref<Behaviour>& c : Tracked().active) {
    if (!c || !c->IsActiveAndEnabled()) continue;
    auto* rt = dynamic_cast<RectTransform*>(c->transform());
    if (rt && (rt == root || rt->IsChildOf(root)) && std::find(controlled.begin(), controlled.end(), rt) == controlled.end()) {
      controlled.push_back(rt);
    }
  }
  for (RectTransform* region : controlled) {
    // A region below another is covered by the outer region's passes, so running it again would
    // repeat the work.
    const bool nested = std::any_of(controlled.begin(), controlled.end(), [region](const RectTransform* other) {
      return other != region && region->IsChildOf(other);
    });
    if (nested) continue;
    std::vector<RectTransform*> topDown;
    Collect(region, topDown);
    for (auto it = topDown.rbegin(); it != topDown.rend(); ++it) {
      for (auto* e : Active<ILayoutElement>((*it)->gameObject())) e->CalculateLayoutInputHorizontal();
    }
    RunControllers(topDown, &ILayoutController::SetLayoutHorizontal);
    // Widths are set by now, so a height may depend on the final width, as with wrapped text.
    for (auto it = topDown.rbegin(); it != topDown.rend(); ++it) {
      for (auto* e : Active<ILayoutElement>((*it)->gameObject())) e->CalculateLayoutInputVertical();
    }
    RunControllers(topDown, &ILayoutController::SetLayoutVertical);
  }
}

}  // namespace engine
