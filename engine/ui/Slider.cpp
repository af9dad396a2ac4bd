/*
 * Holds a value between two limits and shows it through the anchors of a fill and a handle.
 * Pointer input is turned into a fraction of the drag area, then into a value by
 * SetNormalizedValue, and ends in Set, which clamps, redraws and notifies. OnPointerDown sets the
 * offset_ that following drags subtract.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  // Set returns early when the value survives the new limits, yet its fraction has changed: 5 in
  // 0..10 sits at 0.5, but in -10..10 at 0.75.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  // The limits may be given in either order.
  float lo = Mathf::Min(minValue_, maxValue_), hi = Mathf::Max(minValue_, maxValue_);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers_ ? Mathf::Round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
  // Equal limits leave no range to divide by, so the fraction is 0.
  return Mathf::Approximately(minValue_, maxValue_) ? 0.0f : Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the stored value inside the limits without notifying listeners.
  value_ = Clamp(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float n = Reversed() ? 1.0f - NormalizedValue() : NormalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 lo = Vector2::Zero(), hi = Vector2::One();
    // Reversed, the fill grows from the far end: a fraction of 0.3 spans 0.7 to 1.
    if (Reversed()) {
      lo[axis] = n;
    } else {
      hi[axis] = n;
    }
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 lo = Vector2::Zero(), hi = Vector2::One();
    // Both anchors meet in one point along the axis, so the track's length does not stretch the
    // handle.
    lo[axis] = hi[axis] = n;
    handle->SetAnchors(lo, hi);
  }
}

// The rectangle the pointer moves along: the handle's parent, else the fill's.
static RectTransform* DragArea(RectTransform* handle, RectTransform* fill) {
  RectTransform* own = handle ? handle : fill;
  return own ? dynamic_cast<RectTransform*>(own->Parent()) : nullptr;
}

void Slider::UpdateDrag(const PointerEventData& data) {
  RectTransform* area = DragArea(handleRect_.Get(), fillRect_.Get());
  if (!area) return;
  const int axis = Axis();
  const Rect r = area->rect();
  if (r.Size()[axis] <= 0.0f) return;
  Vector2 local = area->ScreenToLocal(data.position) - r.Position() - offset_;
  // In an area 200 long, a point at 50 gives 0.25, which is 2.5 for limits of 0 and 10. Points
  // outside stop at the ends.
  float v = Mathf::Clamp01(local[axis] / r.Size()[axis]);
  SetNormalizedValue(Reversed() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!MayDrag()) return;
  offset_ = Vector2::Zero();
  RectTransform* handle = handleRect_.Get();
  if (handle && handle->ContainsScreenPoint(data.position)) {
    Vector2 local = handle->ScreenToLocal(data.position);
    // Remembers how far from its centre the handle was caught, so it does not jump under the
    // pointer. The value stays unchanged until a drag follows.
    offset_ = local - handle->rect().Center();
  } else {
    UpdateDrag(data);
  }
}

void Slider::OnDrag(PointerEventData& data) {
  if (MayDrag()) UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

}  // namespace engine
