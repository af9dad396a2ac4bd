#pragma once
// CircularSnapList: a circular list of items (the map chooser's) laid out on a
// horizontal or vertical line through the list's centre, Spacing apart, wrapping
// around so the list has no ends. Dragging slides the items; on release the list
// glides to the item nearest the centre (or further in the direction of a flick)
// and snaps it there. SelectContentId scrolls the shortest way round to an item.
// Raises onCenteredContentChanged when another item comes to the centre and
// onMovementEnded when a movement has come to rest on an item. Runs in real time.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class GameObject;
class SnapListBox;

class CircularSnapList : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  using ItemFactory = std::function<GameObject*(int contentId)>;

  Event<int> onCenteredContentChanged;
  Event<int> onMovementEnded;

  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing > 1.0f ? spacing : 1.0f; }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  // Seconds a glide to an item takes about.
  float SnapTime() const { return snapTime_; }
  void SetSnapTime(float seconds) { snapTime_ = seconds; }

  // Makes `count` items from the template (content ids 0..count-1) under the list,
  // replacing the ones it made before.
  void Populate(int count, const ItemFactory& makeItem);
  // Takes the list's children as its items, content ids in sibling order (their
  // SnapListBox ids when they have one).
  void CollectItems();
  int Count() const { return static_cast<int>(boxes_.size()); }
  std::vector<SnapListBox*> Boxes() const;

  // Scrolls (or jumps) to the item with that content id; false when there is none.
  bool SelectContentId(int contentId, bool immediate = false);
  SnapListBox* CenteredBox() const;
  int CenteredContentId() const;

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void LateUpdate() override;

 private:
  int CenteredIndex() const;
  void Arrange();
  void CheckCentre();
  float Along(Vector2 v) const { return horizontal_ ? v.x : v.y; }
  float Circumference() const { return spacing_ * static_cast<float>(boxes_.size()); }

  std::vector<Ref<SnapListBox>> boxes_;
  float spacing_ = 300.0f;
  bool horizontal_ = true;
  float snapTime_ = 0.25f;
  float offset_ = 0.0f;     // how far the list has scrolled; item i is centred at offset i * spacing
  float target_ = 0.0f;
  float speed_ = 0.0f;
  bool moving_ = false;
  bool dragging_ = false;
  float dragVelocity_ = 0.0f;
  float lastPointer_ = 0.0f;
  int centred_ = -1;
};

}  // namespace engine
