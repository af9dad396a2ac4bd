/*
 * Ties the object's enabling and disabling to the ordered stack in both directions, with a flag
 * that breaks the loop.
 */
#include "framework/views/OrderedSceneObject.h"

#include "engine/core/GameObject.h"
#include "framework/views/OrderedViewsManager.h"

namespace framework {

void OrderedSceneObject::OnVisibilityChanged(bool visible) {
  // Without the flag, an OnDisable caused by SetActive would take the view off the stack just for
  // being hidden.
  ignoreNext = true;
  gameObject()->SetActive(visible);
  ignoreNext = false;
  if (visible) {
    OnShown.Invoke();
  } else {
    OnHide.Invoke();
  }
}

void OrderedSceneObject::OnEnable() {
  if (!ignoreNext) OrderedViewsManager::AddView(this, 0);
}

void OrderedSceneObject::OnDisable() {
  if (!ignoreNext) OrderedViewsManager::RemoveView(this);
}

// A view hidden by the stack still has its node, so this removal does not look at the flag.
void OrderedSceneObject::OnDestroy() { OrderedViewsManager::RemoveView(this); }

}  // namespace framework
