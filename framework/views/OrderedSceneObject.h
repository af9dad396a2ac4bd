#pragma once
// OrderedSceneObject: a scene object that takes part in the ordered views by itself.
// Enabling it puts it on top of the stack, disabling or destroying it takes it off;
// the stack then shows and hides the object (activating and deactivating it) and
// OnShown / OnHide tell whoever listens. Its own activations do not count as enables.

#include "engine/core/Behaviour.h"
#include "framework/events/SafeEvent.h"
#include "framework/views/IOrderedView.h"

namespace framework {

class OrderedSceneObject : public engine::Behaviour, public IOrderedView {
 public:
  int order = 0;  // kept for the inspector; the object always enters above the top
  bool ignoreNext = false;  // set while the stack itself switches the object
  SafeEvent<> OnShown;
  SafeEvent<> OnHide;

  void OnVisibilityChanged(bool visible) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace framework
