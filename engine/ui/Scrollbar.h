#pragma once
// Scrollbar: a handle of Size (0..1 of its track, the handle's parent) at Value
// (0..1 along the track). Dragging the handle moves the value; a press beside the
// handle jumps the handle there. NumberOfSteps above 1 snaps the value to steps.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class ScrollbarDirection : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Event<float> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float Size() const { return size_; }
  void SetSize(float size);
  int NumberOfSteps() const { return steps_; }
  void SetNumberOfSteps(int steps);
  ScrollbarDirection Direction() const { return direction_; }
  void SetDirection(ScrollbarDirection d);
  RectTransform* HandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void MoveHandleTo(Vector2 screenPoint);
  int Axis() const { return direction_ == ScrollbarDirection::LeftToRight || direction_ == ScrollbarDirection::RightToLeft ? 0 : 1; }
  bool Reversed() const { return direction_ == ScrollbarDirection::RightToLeft || direction_ == ScrollbarDirection::TopToBottom; }
  bool MayDrag() const { return IsActiveAndEnabled() && IsInteractable(); }

  float value_ = 0.0f;
  float size_ = 0.2f;
  int steps_ = 0;
  ScrollbarDirection direction_ = ScrollbarDirection::LeftToRight;
  Ref<RectTransform> handleRect_;
  float grab_ = 0.0f;   // where along the handle (0..size of the track) the pointer holds it
};

}  // namespace engine
