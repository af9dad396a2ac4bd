/*
 * Turns pointer drags, leftover speed and scrollbar moves into changes of the content's anchored
 * position. Content and view are compared as boxes in the viewport's space, and the limits, the
 * normalized position and the bar sizes are derived from those boxes rather than stored.
 * OnBeginDrag records the start that OnDrag measures from; LateUpdate samples velocity during the
 * drag and afterwards uses it to glide or spring back. SyncScrollbars then updates the bars
 * silently and raises onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {
// How far a drag past the edge actually moves: less and less the further it goes.
float Rubber(float overshoot, float viewSize) {
  // The result keeps the overshoot's sign and approaches viewSize: with a view of 100, an
  // overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35. An empty view would divide by zero.
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::fabs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overshoot);
}
}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::SetContent(RectTransform* content) { content_ = content; }
void ScrollRect::SetViewport(RectTransform* viewport) { viewport_ = viewport; }

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
  auto handler = Action<float>::Bind(this, &ScrollRect::SetHorizontalNormalizedPosition);
  // The old bar is unhooked first, so a replaced bar no longer moves the content and setting the
  // same bar again does not subscribe twice.
  if (Scrollbar* old = horizontalScrollbar_.Get()) old->onValueChanged.Remove(handler);
  horizontalScrollbar_ = bar;
  if (bar) bar->onValueChanged.Add(handler);
  SyncScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
  auto handler = Action<float>::Bind(this, &ScrollRect::SetVerticalNormalizedPosition);
  if (Scrollbar* old = verticalScrollbar_.Get()) old->onValueChanged.Remove(handler);
  verticalScrollbar_ = bar;
  if (bar) bar->onValueChanged.Add(handler);
  SyncScrollbars();
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* v = Viewport();
  return v ? v->rect() : Rect();
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content_.Get();
  RectTransform* v = Viewport();
  if (!c || !v) return Rect();
  // Starts as an inverted box that the first corner replaces. Taking every corner gives an
  // axis-aligned box even for content rotated against the viewport.
  Vector2 lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  Vector2 hi = -lo;
  for (const Vector3& corner : c->GetWorldCorners()) {
    Vector2 p(v->InverseTransformPoint(corner));
    lo = Vector2::Min(lo, p);
    hi = Vector2::Max(hi, p);
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Vector2 ScrollRect::Overshoot(Vector2 extraMove) const {
  Vector2 offset;
  if (movement_ == MovementType::Unrestricted) return offset;
  Rect c = ContentBounds();
  const Rect v = ViewBounds();
  // Shifting the box tries a move before it is made. For a view of 0..100, content at 20..320
  // yields -20 and content at -220..80 yields 20.
  c.x += extraMove.x;
  c.y += extraMove.y;
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal_ : !vertical_) continue;
    const float cMin = c.Position()[axis], cMax = cMin + c.Size()[axis];
    const float vMin = v.Position()[axis], vMax = vMin + v.Size()[axis];
    if (c.Size()[axis] <= v.Size()[axis]) {
      // Smaller than the view: rests against the start edge (left, top).
      offset[axis] = axis == 0 ? vMin - cMin : vMax - cMax;
    } else if (cMin > vMin) {
      offset[axis] = vMin - cMin;
    } else if (cMax < vMax) {
      offset[axis] = vMax - cMax;
    }
  }
  return offset;
}

void ScrollRect::MoveContent(Vector2 anchoredPosition) {
  if (RectTransform* c = content_.Get()) c->SetAnchoredPosition(anchoredPosition);
}

Vector2 ScrollRect::NormalizedPosition() const {
  const Rect c = ContentBounds(), v = ViewBounds();
  Vector2 n;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = c.Size()[axis] - v.Size()[axis];
    if (hidden <= 0.0f) {
      n[axis] = v.Position()[axis] > c.Position()[axis] ? 1.0f : 0.0f;
    } else {
      // Content of 300 starting at -50 in a view of 0..100 hides 200, so this gives 50 / 200 =
      // 0.25. Content pulled past an edge gives values outside 0..1.
      n[axis] = (v.Position()[axis] - c.Position()[axis]) / hidden;
    }
  }
  return n;
}

void ScrollRect::SetAxisNormalized(int axis, float value) {
  RectTransform* content = content_.Get();
  if (!content) return;
  const Rect c = ContentBounds(), v = ViewBounds();
  const float hidden = c.Size()[axis] - v.Size()[axis];
  // Inverts NormalizedPosition: 0.25 with 200 hidden puts the content's minimum 50 below the
  // view's. The anchored position then moves by the difference from the present minimum.
  const float wantedMin = v.Position()[axis] - value * hidden;
  Vector2 pos = content->AnchoredPosition();
  pos[axis] += wantedMin - c.Position()[axis];
  MoveContent(pos);
  // A glide still running would carry the content away from the position just set.
  velocity_[axis] = 0.0f;
  SyncScrollbars();
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetAxisNormalized(0, position.x);
  SetAxisNormalized(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetAxisNormalized(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetAxisNormalized(1, value); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2::Zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* content = content_.Get();
  if (!content || !IsActiveAndEnabled()) return;
  pointerStart_ = Viewport()->ScreenToLocal(data.position);
  contentStart_ = content->AnchoredPosition();
  // Keeps movement from before the drag out of its first velocity sample.
  previousPosition_ = contentStart_;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* content = content_.Get();
  if (!dragging_ || !content) return;
  const Vector2 delta = Viewport()->ScreenToLocal(data.position) - pointerStart_;
  Vector2 pos = content->AnchoredPosition();
  if (horizontal_) pos.x = contentStart_.x + delta.x;
  if (vertical_) pos.y = contentStart_.y + delta.y;
  // Bounds reflect where the content is now, so the move is passed relative to that, not to the
  // start of the drag.
  const Vector2 offset = Overshoot(pos - content->AnchoredPosition());
  pos += offset;
  if (movement_ == MovementType::Elastic) {
    const Rect v = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
      // Adding offset put the content exactly on its limit; subtracting the damped part lets it
      // hang out a little. Dragged 100 too far in a view of 100, it ends about 35 past the edge.
      if (offset[axis] != 0.0f) pos[axis] -= Rubber(offset[axis], v.Size()[axis]);
    }
  }
  MoveContent(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2::Zero();
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (!content) return;
  const float dt = Time::UnscaledDeltaTime();
  // Also protects the division by dt below.
  if (dt <= 0.0f) return;
  const Vector2 offset = Overshoot(Vector2::Zero());
  if (!dragging_ && (offset != Vector2::Zero() || velocity_ != Vector2::Zero())) {
    Vector2 pos = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (axis == 0 ? !horizontal_ : !vertical_) {
        velocity_[axis] = 0.0f;
        continue;
      }
      if (movement_ == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        // Spring back towards the limit, starting from the current velocity, so a fast glide runs
        // on past the edge before it turns.
        pos[axis] = Mathf::SmoothDamp(pos[axis], pos[axis] + offset[axis], speed, elasticity_, Mathf::Infinity(), dt);
        velocity_[axis] = std::fabs(speed) < 1.0f ? 0.0f : speed;
      } else if (inertia_) {
        // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000 falls
        // to 135 after one second however many frames that took.
        velocity_[axis] *= std::pow(decelerationRate_, dt);
        if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        pos[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    // The glide step may itself cross the edge, so the new position is measured again: a step of
    // 30 with 10 left is pulled back by 20.
    if (movement_ == MovementType::Clamped) pos += Overshoot(pos - content->AnchoredPosition());
    MoveContent(pos);
  }
  if (dragging_ && inertia_) {
    const Vector2 now = (content->AnchoredPosition() - previousPosition_) / dt;
    // Smooths the samples: at dt 0.02 each frame moves a fifth of the way to the latest speed.
    // Holding still before release therefore drains the glide.
    velocity_ = Vector2::Lerp(velocity_, now, dt * 10.0f);
  }
  previousPosition_ = content->AnchoredPosition();
  SyncScrollbars();
}

void ScrollRect::SyncScrollbars() {
  const Rect c = ContentBounds(), v = ViewBounds();
  const Vector2 n = NormalizedPosition();
  auto sync = [&](Scrollbar* bar, int axis, ScrollbarVisibility visibility) {
    if (!bar) return;
    const float contentSize = c.Size()[axis];
    bar->SetSize(contentSize > 0.0f ? Mathf::Clamp01(v.Size()[axis] / contentSize) : 1.0f);
    // Notifying here would call back into SetAxisNormalized, which syncs again and clears the
    // velocity.
    bar->SetValueWithoutNotify(n[axis]);
    if (visibility == ScrollbarVisibility::AutoHide) bar->gameObject()->SetActive(contentSize > v.Size()[axis] + 0.01f);
  };
  sync(horizontalScrollbar_.Get(), 0, hVisibility_);
  sync(verticalScrollbar_.Get(), 1, vVisibility_);
  if (n != lastNotified_) {
    // Stored before the call, so a listener that moves the content is compared with the value it
    // was just given.
    lastNotified_ = n;
    onValueChanged.Invoke(n);
  }
}

}  // namespace engine
