#pragma once
// OrderedViewsManager: one stack of the framework's views that must not show through
// each other (panels, dialogs, elements that lead out of the app), each with an
// integer order, larger being higher. Only the views whose order equals the top's
// are visible; all others are hidden, and every view is hidden while a full-screen
// ad covers the screen (PauseManager's ad notices). Views are held weakly: one that
// vanishes without leaving is dropped, with a warning, when a walk meets it.
//
// Adding with order 0 puts a view above the current top. Adding a view that is
// already on the stack moves it (it is never there twice); a view added below the
// top is told at once that it is hidden. A view that throws when told is logged and
// dropped from the stack. Main thread only.

#include <memory>

#include "framework/views/IOrderedView.h"
#include "framework/views/ViewNode.h"

namespace framework {

class OrderedViewsManager {
 public:
  static void AddView(IOrderedView* view, int order = 0);
  static void RemoveView(IOrderedView* view);
  // Sends every view its visibility again; `simple` stops below the first hidden group.
  static void Refresh(bool simple = false);
  // Shows (true) or hides every view; refreshes only on a change.
  static void SetVisibility(bool visible);
  static bool global_visible();
  // Visible at all and the stack is not empty.
  static bool IsVisibilityAny();
  // The order above the top: top order + 1, or 1 for an empty stack.
  static int GetNextOrder();

  static std::shared_ptr<ViewNode> topNode();
  static std::shared_ptr<ViewNode> lowestNode();
  static std::shared_ptr<ViewNode> first() { return lowestNode(); }
  static std::shared_ptr<ViewNode> last() { return topNode(); }
  // Number of nodes, lost ones included.
  static int Count();

 private:
  friend class ViewNode;
  static void SetTop(std::shared_ptr<ViewNode> node);
  static void EnsureSubscribed();
  static void OnFullscreenAdVisibilityChanged(bool adVisible);
};

}  // namespace framework
