/*
 * Keeps flags for pointer and selection events and derives one visual state from them and from
 * interactability. The event methods change a flag and call Refresh, which fades the target
 * graphic when the state differs from the one last shown. Update repeats that check, so changes
 * made without an event show up too.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
  Refresh(true);
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

SelectionState Selectable::CurrentSelectionState() const {
  // The order sets the priority: a selected control under the pointer shows Selected, and a
  // pressed one shows Pressed even after the pointer leaves it.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Refresh(bool instant) {
  SelectionState state = CurrentSelectionState();
  // Update calls this constantly, so an unchanged state must return early or the fade would keep
  // restarting. An instant refresh passes, because a new target graphic needs its colour even in
  // the same state.
  if (shownOnce_ && state == shown_ && !instant) return;
  shown_ = state;
  shownOnce_ = true;
  Graphic* g = targetGraphic_.Get();
  if (transition_ != SelectableTransition::ColorTint || !g) return;
  Color c = state == SelectionState::Highlighted ? colors_.highlightedColor
            : state == SelectionState::Pressed   ? colors_.pressedColor
            : state == SelectionState::Selected  ? colors_.selectedColor
            : state == SelectionState::Disabled  ? colors_.disabledColor
                                                 : colors_.normalColor;
  g->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  Refresh(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Cleared without asking IsInteractable, so a control disabled during a press does not stay
  // pressed.
  pointerDown_ = false;
  Refresh(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  Refresh(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  Refresh(false);
}

void Selectable::OnSelect(BaseEventData&) {
  selected_ = true;
  Refresh(false);
}

void Selectable::OnDeselect(BaseEventData&) {
  selected_ = false;
  Refresh(false);
}

void Selectable::Awake() {
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { Refresh(true); }

void Selectable::OnDisable() {
  pointerDown_ = pointerInside_ = false;
  Refresh(true);
}

// Groups above may change interactability at any time; follow them.
void Selectable::Update() { Refresh(false); }

}  // namespace engine
