/*
 * Maps a value of 0..1 to the handle's anchors within its track, and pointer positions back to a
 * value. OnPointerDown stores in grab_ where the handle is held, and later drags through
 * MoveHandleTo rely on it. Value changes pass through Set, which clamps, snaps, redraws and
 * optionally notifies.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Scrollbar::SetSize(float size) {
  size_ = Mathf::Clamp01(size);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
  steps_ = steps;
  Set(value_, true);
}

void Scrollbar::SetDirection(ScrollbarDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  v = Mathf::Clamp01(v);
  // With 5 steps, 0.3 becomes Round(1.2) / 4 = 0.25.
  if (steps_ > 1) v = Mathf::Round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect_.Get();
  if (!handle) return;
  const int axis = Axis();
  // The handle travels only the part of the track it does not cover: value 0.5 and size 0.2 span
  // 0.4 to 0.6.
  const float start = (Reversed() ? 1.0f - value_ : value_) * (1.0f - size_);
  Vector2 lo = Vector2::Zero(), hi = Vector2::One();
  lo[axis] = start;
  hi[axis] = start + size_;
  handle->SetAnchors(lo, hi);
}

void Scrollbar::MoveHandleTo(Vector2 screenPoint) {
  RectTransform* handle = handleRect_.Get();
  auto* track = handle ? dynamic_cast<RectTransform*>(handle->Parent()) : nullptr;
  if (!track) return;
  const int axis = Axis();
  const Rect r = track->rect();
  const float remaining = r.Size()[axis] * (1.0f - size_);
  // A handle filling its track has nowhere to go.
  if (remaining <= 0.0f) return;
  const float along = track->ScreenToLocal(screenPoint)[axis] - r.Position()[axis];
  // On a track of 200 with size 0.2, a pointer at 100 holding the handle at 20 gives 80 / 160 =
  // 0.5. Set clamps results outside 0..1.
  float v = (along - grab_) / remaining;
  SetValue(Reversed() ? 1.0f - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  RectTransform* handle = handleRect_.Get();
  auto* track = handle ? dynamic_cast<RectTransform*>(handle->Parent()) : nullptr;
  if (!MayDrag() || !track) return;
  const int axis = Axis();
  const float handleLength = track->rect().Size()[axis] * size_;
  if (handle->ContainsScreenPoint(data.position)) {
    grab_ = handle->ScreenToLocal(data.position)[axis] - handle->rect().Position()[axis];
  } else {
    // Holding the handle by its middle centres it on the pointer, as far as the track's ends
    // allow.
    grab_ = handleLength / 2.0f;
    MoveHandleTo(data.position);
  }
}

void Scrollbar::OnDrag(PointerEventData& data) {
  if (MayDrag()) MoveHandleTo(data.position);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

}  // namespace engine
