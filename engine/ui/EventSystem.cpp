/*
 * Queues pointer samples and plays them to interface handlers, one per pointer in each call of
 * Process. ReadInput first adds the frame's touches or mouse; then Handle casts the position into
 * the scene and compares the new button state with the last to choose Press, Move or Release.
 * These three share the pointer's PointerEventData: Press records who was pressed, who may be
 * clicked and who may be dragged, and Release clears that. EnterExit tracks what the pointer is
 * over.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Lists the object and its parents, nearest first; null gives an empty list. EnterExit runs
// handlers while walking it, so it holds Refs.
std::vector<Ref<GameObject>> Chain(GameObject* go) {
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->Parent()) chain.emplace_back(t->gameObject());
  return chain;
}

bool Inside(const Rect& r, Vector2 p) { return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax(); }

}  // namespace

EventSystem* EventSystem::current() {
  EventSystem* es = UiSystem::State().currentEventSystem.Get();
  return es && es->IsActiveAndEnabled() ? es : nullptr;
}

EventSystem* EventSystem::EnsureExists() {
  if (EventSystem* es = current()) return es;
  return GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() { UiSystem::State().currentEventSystem = this; }

void EventSystem::OnDisable() {
  auto& ref = UiSystem::State().currentEventSystem;
  if (ref.Get() != this) return;
  // Another enabled one, if any, takes over.
  ref.Reset();
  for (EventSystem* other : Object::FindObjectsOfType<EventSystem>()) {
    if (other != this) ref = other;
  }
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selected_.Get() == go) return;
  BaseEventData data;
  if (GameObject* old = selected_.Get()) {
    // Cleared before OnDeselect runs, so a handler that asks for the selection sees none, and one
    // that clears it again returns at once.
    selected_.Reset();
    ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
  }
  selected_ = go;
  if (go) ExecuteEvents::Execute<ISelectHandler>(go, data, &ISelectHandler::OnSelect);
}

// ---- input ----

void EventSystem::InjectPointer(int pointerId, Vector2 screenPosition, bool pressed) {
  Pointer& p = pointers_[pointerId];
  p.data.pointerId = pointerId;
  p.queue.push_back(Sample{screenPosition, pressed});
}

void EventSystem::Tap(Vector2 screenPosition) {
  InjectPointer(0, screenPosition, true);
  InjectPointer(0, screenPosition, false);
}

bool EventSystem::Tap(std::string_view objectName) {
  GameObject* go = GameObject::Find(objectName);
  auto* rt = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
  if (!rt) {
    Debug::LogWarning(Str("EventSystem: no active interface object '", objectName, "' to tap"));
    return false;
  }
  Tap(rt->WorldRect().Center());
  return true;
}

void EventSystem::Drag(Vector2 from, Vector2 to, int frames) {
  frames = frames < 1 ? 1 : frames;
  InjectPointer(0, from, true);
  // With frames 4 and x going from 0 to 100, the moves land on 25, 50, 75 and 100, six samples
  // with the press and release. At least one move is queued, because only Move can begin a drag.
  for (int i = 1; i <= frames; ++i) InjectPointer(0, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / frames), true);
  InjectPointer(0, to, false);
}

bool EventSystem::HasPendingInput() const {
  for (auto& [id, p] : pointers_) {
    if (!p.queue.empty()) return true;
  }
  return false;
}

void EventSystem::InjectText(std::string_view utf8) {
  GameObject* go = selected_.Get();
  if (auto* field = go ? go->GetComponent<InputField>() : nullptr; field && field->IsFocused()) field->AppendText(utf8);
}

void EventSystem::InjectKey(EditKey key) {
  GameObject* go = selected_.Get();
  if (auto* field = go ? go->GetComponent<InputField>() : nullptr; field && field->IsFocused()) field->ProcessKey(key);
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* data = PointerData(pointerId);
  GameObject* go = data ? data->pointerEnter.Get() : nullptr;
  return go && dynamic_cast<RectTransform*>(go->transform());
}

RaycastResult EventSystem::Raycast(Vector2 screenPosition) const {
  RaycastResult result;
  result.screenPosition = screenPosition;
  const std::vector<UiElement> elements = CanvasWalker::Collect();
  // Walked backwards because what is drawn later lies on top, so the first graphic to accept the
  // point wins and colliders are not tried.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->raycastable || (it->clipped && !Inside(it->clip, screenPosition))) continue;
    if (!it->graphic->Raycast(screenPosition)) continue;
    result.gameObject = it->graphic->gameObject();
    result.sortingOrder = it->sortingOrder;
    result.depth = it->depth;
    return result;
  }
  const auto casters = UiSystem::State().physicsRaycasters;
  for (const Ref<PhysicsRaycaster>& ref : casters) {
    PhysicsRaycaster* caster = ref.Get();
    PhysicsHit hit;
    // The first hit is taken whatever its distance and later ones must be strictly nearer:
    // distances 8, 5, 5 give the second caster's object.
    if (caster && caster->Raycast(screenPosition, hit) && (!result.gameObject || hit.distance < result.distance)) {
      result.gameObject = hit.gameObject;
      result.distance = hit.distance;
    }
  }
  return result;
}

void EventSystem::ReadInput() {
  const std::vector<Touch>& touches = Input::Touches();
  for (const Touch& t : touches) {
    if (t.phase == TouchPhase::Stationary) continue;
    InjectPointer(t.fingerId, t.position, t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved);
  }
  const Vector2 mouse(Input::MousePosition());
  const bool held = Input::GetMouseButton(0);
  // The first pass only records the mouse's state. The state is also recorded while there are
  // touches, so movement made during them is not replayed once they end.
  if (touches.empty() && mouseSeen_ && (mouse != lastMouse_ || held != mouseHeld_)) InjectPointer(-1, mouse, held);
  lastMouse_ = mouse;
  mouseHeld_ = held;
  mouseSeen_ = true;
}

void EventSystem::Process() {
  ReadInput();
  // The ids are fixed before any handler runs, so samples that handlers inject for an idle pointer
  // wait for the next pass.
  std::vector<int> ids;
  for (auto& [id, p] : pointers_) {
    if (!p.queue.empty()) ids.push_back(id);
  }
  for (int id : ids) {
    Pointer& p = pointers_[id];
    if (p.queue.empty()) continue;
    // Copied and removed before Handle, since handlers may queue more samples on this pointer or
    // run another pass.
    Sample s = p.queue.front();
    p.queue.pop_front();
    Handle(p, s);
  }
}

void EventSystem::Handle(Pointer& p, const Sample& s) {
  PointerEventData& data = p.data;
  // p.pressed still holds the previous sample's state here: a pointer held at x 100 and now at 112
  // gets a delta of 12, while a press or a hover gets zero.
  data.delta = p.pressed ? s.position - data.position : Vector2::Zero();
  data.position = s.position;
  data.pointerCurrentRaycast = Raycast(s.position);
  GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
  const bool down = s.pressed && !p.pressed;
  const bool up = !s.pressed && p.pressed;
  p.pressed = s.pressed;
  if (down) {
    // Objects are entered before they are pressed, and below they are released before they are
    // left. A lifted touch is over nothing, so it passes null and leaves its whole chain.
    EnterExit(data, hit);
    Press(data);
  } else if (up) {
    Release(data);
    EnterExit(data, data.pointerId >= 0 ? nullptr : hit);
  } else if (s.pressed) {
    Move(data);
    EnterExit(data, hit);
  } else if (data.pointerId < 0) {
    EnterExit(data, hit);  // the mouse hovers; touches do not
  }
}

void EventSystem::Press(PointerEventData& data) {
  data.eligibleForClick = true;
  data.delta = Vector2::Zero();
  data.dragging = false;
  // Reset on each press before OnInitializePotentialDrag runs, so a handler may turn the threshold
  // off for this press alone.
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
  SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(hit));
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, data, &IPointerDownHandler::OnPointerDown);
  GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  data.pointerPress = pressed ? pressed : click;
  data.rawPointerPress = hit;
  data.pointerClick = click;
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  if (GameObject* drag = data.pointerDrag.Get()) {
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  }
}

void EventSystem::Release(PointerEventData& data) {
  ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
  GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.Get());
  // pointerClick was found at the press, so sliding off to another click handler gives no click;
  // eligibleForClick is false once a drag took the pointer over.
  if (click && click == data.pointerClick.Get() && data.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(click, data, &IPointerClickHandler::OnPointerClick);
  }
  if (data.dragging) ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
  data.pointerPress.Reset();
  data.rawPointerPress.Reset();
  data.pointerClick.Reset();
  data.pointerDrag.Reset();
  data.dragging = false;
  data.eligibleForClick = false;
}

void EventSystem::Move(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.Get();
  if (!drag) return;
  const float threshold = static_cast<float>(dragThreshold_);
  // Compares squares to spare a root: with a threshold of 10, an offset of (6, 8) gives 100 and
  // begins the drag, (6, 7) gives 85 and does not.
  if (!data.dragging && (!data.useDragThreshold || (data.position - data.pressPosition).SqrMagnitude() >= threshold * threshold)) {
    ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
    data.dragging = true;
  }
  // The move that begins the drag also goes on to OnDrag, unless the pointer did not move.
  if (!data.dragging || data.delta.SqrMagnitude() <= 0.0f) return;
  if (data.pointerPress.Get() != drag) {
    // The drag takes the pointer over: the press ends without a click.
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
  }
  ExecuteEvents::Execute<IDragHandler>(drag, data, &IDragHandler::OnDrag);
}

void EventSystem::EnterExit(PointerEventData& data, GameObject* target) {
  GameObject* old = data.pointerEnter.Get();
  if (old == target) return;
  // Going from Panel/Save/Label to Panel/Load, the nearest shared parent is Panel: Label and then
  // Save get exit, Load gets enter, and Panel gets neither. Without a shared parent both chains
  // are walked to the root.
  const std::vector<Ref<GameObject>> before = Chain(old), after = Chain(target);
  GameObject* common = nullptr;
  for (auto& a : after) {
    for (auto& b : before) {
      if (a.Get() && a.Get() == b.Get()) common = a.Get();
    }
    if (common) break;
  }
  for (auto& b : before) {
    if (b.Get() == common) break;
    if (GameObject* go = b.Get()) ExecuteEvents::Execute<IPointerExitHandler>(go, data, &IPointerExitHandler::OnPointerExit);
  }
  data.pointerEnter = target;
  for (auto& a : after) {
    if (a.Get() == common) break;
    if (GameObject* go = a.Get()) ExecuteEvents::Execute<IPointerEnterHandler>(go, data, &IPointerEnterHandler::OnPointerEnter);
  }
}

}  // namespace engine
