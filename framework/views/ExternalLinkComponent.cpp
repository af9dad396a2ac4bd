/*
 * Joins the ordered views while enabled and passes their visibility calls on as events.
 */
#include "framework/views/ExternalLinkComponent.h"

#include "framework/views/OrderedViewsManager.h"

namespace framework {

void ExternalLinkComponent::OnVisibilityChanged(bool visible) {
  if (visible) {
    OnExternalLinkShow.Invoke();
  } else {
    OnExternalLinkHide.Invoke();
  }
}

// A non-static link passes 0, so over a top of order 3 it enters at 4.
void ExternalLinkComponent::OnEnable() { OrderedViewsManager::AddView(this, is_static ? kStaticOrder : 0); }

void ExternalLinkComponent::OnDisable() { OrderedViewsManager::RemoveView(this); }

}  // namespace framework
