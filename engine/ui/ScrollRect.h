#pragma once
// ScrollRect: moves its content rectangle inside the viewport (by default its own
// rectangle; usually masked) by dragging, horizontally and/or vertically. The
// content may not leave the viewport (Clamped), springs back when dragged past
// its edges (Elastic, taking about Elasticity seconds), or goes anywhere
// (Unrestricted). Released with speed, it glides on with Inertia, slowing by
// DecelerationRate per second. Runs in real time. NormalizedPosition is 0..1 per
// axis: (0, 0) shows the content's lower-left end, (1, 1) its upper-right end.
// Scrollbars follow the position (and move it); with AutoHide a scrollbar shows
// only while the content is larger than the viewport along its axis.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;
class Scrollbar;

enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };
enum class ScrollbarVisibility : int { Permanent = 0, AutoHide = 1 };

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  Event<Vector2> onValueChanged;

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content);
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport);
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  MovementType Movement() const { return movement_; }
  void SetMovement(MovementType type) { movement_ = type; }
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  Scrollbar* HorizontalScrollbar() const { return horizontalScrollbar_.Get(); }
  void SetHorizontalScrollbar(Scrollbar* bar);
  Scrollbar* VerticalScrollbar() const { return verticalScrollbar_.Get(); }
  void SetVerticalScrollbar(Scrollbar* bar);
  ScrollbarVisibility HorizontalScrollbarVisibility() const { return hVisibility_; }
  void SetHorizontalScrollbarVisibility(ScrollbarVisibility v) { hVisibility_ = v; }
  ScrollbarVisibility VerticalScrollbarVisibility() const { return vVisibility_; }
  void SetVerticalScrollbarVisibility(ScrollbarVisibility v) { vVisibility_ = v; }

  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::Zero(); }
  bool IsDragging() const { return dragging_; }

  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Content and viewport bounds in the viewport's space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;
  // How far the content must move per axis to come back inside its limits.
  Vector2 Overshoot(Vector2 extraMove) const;
  void MoveContent(Vector2 anchoredPosition);
  void SyncScrollbars();
  void SetAxisNormalized(int axis, float value);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movement_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  Ref<Scrollbar> horizontalScrollbar_;
  Ref<Scrollbar> verticalScrollbar_;
  ScrollbarVisibility hVisibility_ = ScrollbarVisibility::Permanent;
  ScrollbarVisibility vVisibility_ = ScrollbarVisibility::Permanent;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 previousPosition_;
  Vector2 lastNotified_{-1.0f, -1.0f};
};

}  // namespace engine
