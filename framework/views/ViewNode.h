#pragma once
// ViewNode: one view's place on the ordered-views stack: a link toward the top
// (high) and one toward the bottom (low), the view's order, a weak handle to the view
// and the visibility last sent to it. The stack owns its nodes from the top down; a
// node that is walked stays alive while the walker holds it. See OrderedViewsManager.

#include <memory>

#include "framework/core/InterfaceRef.h"
#include "framework/views/IOrderedView.h"

namespace framework {

class ViewNode : public std::enable_shared_from_this<ViewNode> {
 public:
  ViewNode(IOrderedView* view, int order) : order(order), weakVal(view) {}

  std::weak_ptr<ViewNode> high;
  int order;
  std::shared_ptr<ViewNode> low;
  InterfaceRef<IOrderedView> weakVal;
  bool visible = false;

  // The view, or null once it is gone.
  IOrderedView* value() const { return weakVal.Get(); }
  std::shared_ptr<ViewNode> up() const { return high.lock(); }
  std::shared_ptr<ViewNode> down() const { return low; }
  std::shared_ptr<ViewNode> Next() const { return up(); }
  std::shared_ptr<ViewNode> Previous() const { return down(); }
  // Whether the node holds exactly this view (gone or not).
  bool Equals(const IOrderedView* view) const { return view && weakVal.Address() == view; }

  // A new node directly below this one.
  std::shared_ptr<ViewNode> InsertAfter(IOrderedView* view, int order);
  // A new node directly above this one; it becomes the top when this node was the top.
  std::shared_ptr<ViewNode> InsertBefore(IOrderedView* view, int order);
  // Unlinks the node; true when it was the top (the node below becomes the top).
  bool Delete();
  // Whether the view has gone without leaving the stack (logged as a warning).
  bool IsLost() const;
  // Sends the visibility when it differs from the last one sent, or always with
  // force; false when the view is gone or threw (logged).
  bool TryVisibilityChange(bool visibility, bool force);
};

}  // namespace framework
