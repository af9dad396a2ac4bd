#pragma once
// IOrderedView: a view on the ordered-views stack (OrderedViewsManager). The stack
// holds it weakly and tells it when it must appear or disappear.

#include "framework/core/InterfaceRef.h"

namespace framework {

class IOrderedView : public WeaklyHeld {
 public:
  virtual void OnVisibilityChanged(bool visible) = 0;
};

}  // namespace framework
