/*
 * Splices nodes into and out of a doubly linked list and passes visibility calls to the views. The
 * low links own the nodes beneath them while the high links are weak, so neighbours form no
 * ownership cycle. Inserting above the top or deleting it also moves the manager's top, but
 * refreshing visibility is left to the caller.
 */
#include "framework/views/ViewNode.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "framework/logging/TypeName.h"
#include "framework/utils/Utils.h"
#include "framework/views/OrderedViewsManager.h"

namespace framework {

std::shared_ptr<ViewNode> ViewNode::InsertAfter(IOrderedView* view, int nodeOrder) {
  auto node = std::make_shared<ViewNode>(view, nodeOrder);
  node->high = weak_from_this();
  node->low = low;
  // The old lower neighbour must be relinked before low is overwritten.
  if (low) low->high = node;
  low = node;
  return node;
}

std::shared_ptr<ViewNode> ViewNode::InsertBefore(IOrderedView* view, int nodeOrder) {
  auto node = std::make_shared<ViewNode>(view, nodeOrder);
  std::shared_ptr<ViewNode> above = high.lock();
  // A missing upper neighbour does not prove that this is the top, since a deleted node has none
  // either.
  const bool wasTop = OrderedViewsManager::topNode().get() == this;
  node->low = shared_from_this();
  node->high = above;
  high = node;
  if (above) {
    above->low = node;
  } else if (wasTop) {
    OrderedViewsManager::SetTop(node);
  }
  return node;
}

bool ViewNode::Delete() {
  std::shared_ptr<ViewNode> self = shared_from_this();  // alive until the links are cut
  std::shared_ptr<ViewNode> above = high.lock();
  const bool wasTop = OrderedViewsManager::topNode() == self;
  if (low) low->high = high;
  if (above) {
    above->low = low;
  } else if (wasTop) {
    OrderedViewsManager::SetTop(low);
  }
  // Empty links mark the node as off the stack, so a walk must read low before calling Delete.
  high.reset();
  low.reset();
  return wasTop;
}

bool ViewNode::IsLost() const {
  if (weakVal.Get()) return false;
  engine::Debug::LogWarning("Ordered Views: The view with order " + std::to_string(order) +
                            " was removed from memory before `this.RemoveView()` was called.\n"
                            "Please check if you forgot to call `this.RemoveView()` in the view's life cycle.");
  return true;
}

bool ViewNode::TryVisibilityChange(bool visibility, bool force) {
  IOrderedView* view = value();
  if (!view) return false;
  if (!force && visibility == visible) return true;
  // Stored before the call, so a refresh started inside the callback does not send the same value
  // again.
  visible = visibility;
  try {
    view->OnVisibilityChanged(visibility);
  } catch (...) {
    // The view's own type tells which panel broke.
    Utils::LogException(std::current_exception(), "Ordered View " + FullTypeName(typeid(*view)));
    return false;
  }
  return true;
}

}  // namespace framework
