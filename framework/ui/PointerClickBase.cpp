#include "framework/ui/PointerClickBase.h"

#include "engine/ui/Selectable.h"

namespace framework {

void PointerClickBase::Awake() { selectable = GetComponent<engine::Selectable>(); }

void PointerClickBase::OnPointerClick(engine::PointerEventData& data) {
  // A control that was on the object when it woke and is gone since counts as none.
  engine::Selectable* control = selectable.Get();
  if (!control || control->IsInteractable()) Click(data);
}

}  // namespace framework
