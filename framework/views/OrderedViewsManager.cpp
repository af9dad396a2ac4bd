/*
 * Keeps a linked list of view nodes from the highest order down and tells a view to show or hide
 * when its state changes. AddView finds the place by order and links a node there; like
 * RemoveView, it runs Refresh only when the top has changed, since the top's order decides which
 * views are visible. Refresh calls into the views, which may add or remove views in turn, so it
 * holds nodes by shared pointer and starts again if the next one has left. The first AddView or
 * SetVisibility also subscribes to the full-screen ad notice.
 */
#include "framework/views/OrderedViewsManager.h"

#include <string>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/RunState.h"
#include "framework/application/PauseManager.h"
#include "framework/logging/TypeName.h"
#include "framework/utils/Utils.h"

namespace framework {
namespace {

struct ViewsState {
  bool global_visible = true;
  std::shared_ptr<ViewNode> topNode;
  bool subscribed = false;
};

ViewsState& State() { return engine::RunState<ViewsState>(); }

// Whether a node the walk is about to visit is still on the stack (a view's callback
// may have taken it out meanwhile).
bool OnStack(const std::shared_ptr<ViewNode>& node) {
  // The top has no upper neighbour, so it needs its own test; Delete clears the high link, so a
  // removed node fails both.
  return node && (node == State().topNode || node->up() != nullptr);
}

}  // namespace

void OrderedViewsManager::EnsureSubscribed() {
  ViewsState& s = State();
  if (s.subscribed) return;
  s.subscribed = true;
  PauseManager::OnFullscreenAdVisibilityChanged() += engine::Action<bool>(&OnFullscreenAdVisibilityChanged);
}

void OrderedViewsManager::OnFullscreenAdVisibilityChanged(bool adVisible) { SetVisibility(!adVisible); }

void OrderedViewsManager::SetTop(std::shared_ptr<ViewNode> node) {
  if (node) node->high.reset();
  State().topNode = std::move(node);
}

std::shared_ptr<ViewNode> OrderedViewsManager::topNode() { return State().topNode; }

std::shared_ptr<ViewNode> OrderedViewsManager::lowestNode() {
  std::shared_ptr<ViewNode> node = State().topNode;
  while (node && node->low) node = node->low;
  return node;
}

int OrderedViewsManager::Count() {
  int n = 0;
  for (auto node = State().topNode; node; node = node->low) ++n;
  return n;
}

bool OrderedViewsManager::global_visible() { return State().global_visible; }

bool OrderedViewsManager::IsVisibilityAny() { return State().global_visible && State().topNode != nullptr; }

int OrderedViewsManager::GetNextOrder() {
  const auto& top = State().topNode;
  return top ? top->order + 1 : 1;
}

void OrderedViewsManager::AddView(IOrderedView* view, int order) {
  if (!view) {
    engine::Debug::LogError("Ordered Views: You trying add is NULL");
    return;
  }
  EnsureSubscribed();
  ViewsState& s = State();
  for (;;) {
    if (!s.topNode) {
      SetTop(std::make_shared<ViewNode>(view, order == 0 ? 1 : order));
      Refresh(false);
      return;
    }
    // Order 0 means just above the top: over a top of 3 the view gets 4, and over a lone -100 it
    // gets -99.
    const int effective = order != 0 ? order : s.topNode->order + 1;
    bool lostTopDeleted = false;
    bool again = false;
    std::shared_ptr<ViewNode> noted;
    for (std::shared_ptr<ViewNode> node = s.topNode; node;) {
      std::shared_ptr<ViewNode> next = node->low;
      if (node->Equals(view)) {
        // With order 0, a view that already shares the top's order stays where it is; otherwise
        // each repeated call would raise it by 1.
        const bool inPlace = node->order == effective || (order == 0 && s.topNode && node->order == s.topNode->order);
        if (inPlace && node->value()) {
          if (lostTopDeleted) Refresh(false);
          return;
        }
        const bool wasTop = node->Delete();
        if (wasTop || lostTopDeleted) Refresh(false);
        // Taking the old node out, and the callbacks of a refresh, may have changed the top, so
        // the effective order and the place are worked out afresh.
        again = true;
        break;
      }
      if (node->IsLost()) {
        lostTopDeleted = node->Delete() || lostTopDeleted;
      } else if (!noted && node->order <= effective) {
        // The first node not above the new order marks the place, so the newest of equal orders is
        // highest: adding 3 to 5, 3, 1 gives 5, new 3, old 3, 1.
        noted = node;
      }
      node = next;
    }
    if (again) continue;
    if (!s.topNode) {
      // Every node was lost: the view starts a new stack.
      SetTop(std::make_shared<ViewNode>(view, order == 0 ? 1 : order));
      Refresh(false);
      return;
    }

    std::shared_ptr<ViewNode> added = noted ? noted->InsertBefore(view, effective)
                                            : lowestNode()->InsertAfter(view, effective);
    if (added == s.topNode) {
      Refresh(false);
      return;
    }
    if (lostTopDeleted) Refresh(false);
    // A failure while building the log text must not keep the view from being told below that it
    // is hidden.
    try {
      const std::shared_ptr<ViewNode>& top = s.topNode;
      IOrderedView* topView = top ? top->value() : nullptr;
      engine::Debug::Log("Ordered Views: You added new View with low order and call hide.\nYour order: " +
                         std::to_string(effective) + " < top order: " + std::to_string(top ? top->order : 0) + " of " +
                         (topView ? FullTypeName(typeid(*topView)) : std::string("nothing")));
    } catch (...) {
      Utils::LogException(std::current_exception(), "");
    }
    // A new node starts with visible = false, so without force this hide would count as already
    // sent and be skipped.
    if (!added->TryVisibilityChange(false, true)) added->Delete();
    return;
  }
}

void OrderedViewsManager::RemoveView(IOrderedView* view) {
  if (!view) {
    engine::Debug::LogError("Ordered Views: You trying remove is NULL view");
    return;
  }
  ViewsState& s = State();
  bool refresh = false;
  for (std::shared_ptr<ViewNode> node = s.topNode; node;) {
    std::shared_ptr<ViewNode> next = node->low;
    // A view leaving while it is being destroyed is not lost: it is checked first.
    if (node->Equals(view)) {
      // Losing a node below the top changes nobody's visibility, so only a removed top asks for a
      // refresh. The leaving view itself gets no hide call.
      refresh = node->Delete() || refresh;
      break;
    }
    if (node->IsLost()) refresh = node->Delete() || refresh;
    node = next;
  }
  if (refresh) Refresh(false);
}

void OrderedViewsManager::Refresh(bool simple) {
  ViewsState& s = State();
  for (bool restart = true; restart;) {
    restart = false;
    if (!s.topNode) return;
    const int visibleOrder = s.topNode->order;
    bool haveHiddenOrder = false;
    int hiddenOrder = 0;
    for (std::shared_ptr<ViewNode> node = s.topNode; node;) {
      std::shared_ptr<ViewNode> next = node->low;
      if (node->IsLost()) {
        // The visible order came from this lost top, so it has to be read again from the new one.
        if (node->Delete()) {
          restart = true;
          break;
        }
        node = next;
        continue;
      }
      const bool show = s.global_visible && node->order == visibleOrder;
      // With orders 5, 5, 3, 3, 1 a simple refresh shows both 5s, hides both 3s and stops at 1.
      // While everything is hidden globally, the walk goes to the bottom.
      if (simple && s.global_visible && !show) {
        if (haveHiddenOrder && node->order != hiddenOrder) break;
        haveHiddenOrder = true;
        hiddenOrder = node->order;
      }
      if (!node->TryVisibilityChange(show, false)) {
        node->Delete();
        // The dropped view may have been the only one of its order, so the group to show is chosen
        // again. Views already told are skipped on the new walk.
        if (show) {
          restart = true;
          break;
        }
      }
      if (next && !OnStack(next)) {
        // A callback changed the stack under the walk: walk it again.
        restart = true;
        break;
      }
      node = next;
    }
  }
}

void OrderedViewsManager::SetVisibility(bool visible) {
  EnsureSubscribed();
  ViewsState& s = State();
  // A repeated notice does nothing. Showing again after a hide reaches only the views at the top's
  // order.
  if (s.global_visible == visible) return;
  s.global_visible = visible;
  Refresh(false);
}

}  // namespace framework
