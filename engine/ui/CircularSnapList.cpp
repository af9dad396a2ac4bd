/*
 * Keeps a single scroll offset and derives from it both the item positions and the centred item.
 * Dragging changes offset_ directly, while a release or SelectContentId sets target_ and lets
 * LateUpdate glide there. Whatever moves the offset calls Arrange and then CheckCentre, so items
 * are in place before listeners hear of a new centre. The offset is never wrapped; the wrapping
 * happens when it is read.
 */
#include "engine/ui/CircularSnapList.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SnapListBox.h"

namespace engine {

void CircularSnapList::Populate(int count, const ItemFactory& makeItem) {
  for (auto& b : boxes_) {
    if (SnapListBox* box = b.Get()) Object::Destroy(box->gameObject());
  }
  boxes_.clear();
  for (int i = 0; i < count; ++i) {
    GameObject* go = makeItem ? makeItem(i) : nullptr;
    // A skipped item still uses up its content id: if item 1 of 3 is null, the boxes hold ids 0
    // and 2. Box index and content id can therefore differ.
    if (!go) continue;
    go->transform()->SetParent(transform(), false);
    SnapListBox* box = go->GetOrAddComponent<SnapListBox>();
    box->SetContentId(i);
    boxes_.emplace_back(box);
  }
  // Forgetting the old centre makes CheckCentre announce the new content even when the same index
  // is centred.
  centred_ = -1;
  Arrange();
  CheckCentre();
}

void CircularSnapList::CollectItems() {
  boxes_.clear();
  int index = 0;
  for (Transform* child : transform()->Children()) {
    SnapListBox* box = child->gameObject()->GetComponent<SnapListBox>();
    if (!box) {
      box = child->gameObject()->AddComponent<SnapListBox>();
      box->SetContentId(index);
    }
    boxes_.emplace_back(box);
    ++index;
  }
  centred_ = -1;
  Arrange();
  CheckCentre();
}

std::vector<SnapListBox*> CircularSnapList::Boxes() const {
  std::vector<SnapListBox*> out;
  for (auto& b : boxes_) {
    if (SnapListBox* box = b.Get()) out.push_back(box);
  }
  return out;
}

int CircularSnapList::CenteredIndex() const {
  const int n = Count();
  if (n == 0) return -1;
  const int i = static_cast<int>(std::lround(offset_ / spacing_));
  // The second modulo handles negative offsets: with 5 items, i = -1 gives -1, then 4.
  return ((i % n) + n) % n;
}

SnapListBox* CircularSnapList::CenteredBox() const {
  const int i = CenteredIndex();
  return i < 0 ? nullptr : boxes_[static_cast<std::size_t>(i)].Get();
}

int CircularSnapList::CenteredContentId() const {
  SnapListBox* box = CenteredBox();
  return box ? box->ContentId() : -1;
}

bool CircularSnapList::SelectContentId(int contentId, bool immediate) {
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    SnapListBox* box = boxes_[i].Get();
    if (!box || box->ContentId() != contentId) continue;
    const float base = static_cast<float>(i) * spacing_;
    // Picks the lap nearest the current offset. With 5 items 300 apart, going from offset 1400 to
    // item 0 rounds 0.93 to one lap, so the target is 1500 and not 0.
    const float laps = std::round((offset_ - base) / Circumference());
    target_ = base + laps * Circumference();
    if (immediate) {
      offset_ = target_;
      moving_ = false;
      Arrange();
      CheckCentre();
    } else {
      moving_ = true;
      speed_ = 0.0f;
    }
    return true;
  }
  return false;
}

void CircularSnapList::Arrange() {
  const float c = Circumference();
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    SnapListBox* box = boxes_[i].Get();
    auto* rt = box ? dynamic_cast<RectTransform*>(box->transform()) : nullptr;
    if (!rt) continue;
    // Wraps the distance from the centre into half a lap either side. With 5 items 300 apart at
    // offset 0, item 4 goes from 1200 to -300, just before item 0.
    const float d = Mathf::Repeat(static_cast<float>(i) * spacing_ - offset_ + c / 2.0f, c) - c / 2.0f;
    Vector2 pos = rt->AnchoredPosition();
    if (horizontal_) {
      pos.x = d;
    } else {
      pos.y = -d;
    }
    rt->SetAnchoredPosition(pos);
  }
}

void CircularSnapList::CheckCentre() {
  const int i = CenteredIndex();
  if (i == centred_) return;
  centred_ = i;
  if (i >= 0) onCenteredContentChanged.Invoke(CenteredContentId());
}

void CircularSnapList::OnInitializePotentialDrag(PointerEventData&) { speed_ = 0.0f; }

void CircularSnapList::OnBeginDrag(PointerEventData& data) {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  // Leaving dragging_ false here makes the later drag and end-drag calls do nothing.
  if (!rt || boxes_.empty()) return;
  dragging_ = true;
  moving_ = false;
  dragVelocity_ = 0.0f;
  lastPointer_ = Along(rt->ScreenToLocal(data.position));
}

void CircularSnapList::OnDrag(PointerEventData& data) {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!dragging_ || !rt) return;
  const float p = Along(rt->ScreenToLocal(data.position));
  // Horizontal positions fall as the offset grows and vertical ones rise, hence the opposite signs
  // that keep items under the pointer.
  const float move = horizontal_ ? -(p - lastPointer_) : p - lastPointer_;
  lastPointer_ = p;
  offset_ += move;
  const float dt = Time::UnscaledDeltaTime();
  // Averages the newest speed with the running one to smooth out jitter; a zero time step would
  // divide by zero.
  if (dt > 0.0f) dragVelocity_ = Mathf::LerpUnclamped(dragVelocity_, move / dt, 0.5f);
  Arrange();
  CheckCentre();
}

void CircularSnapList::OnEndDrag(PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  // A flick carries on a little before the list settles on an item.
  const float projected = offset_ + dragVelocity_ * 0.15f;
  // At offset 280 and speed 1500 the projection is 505, which rounds to 600; without the flick it
  // would settle at 300.
  target_ = std::round(projected / spacing_) * spacing_;
  moving_ = true;
  speed_ = 0.0f;
}

void CircularSnapList::LateUpdate() {
  if (!moving_ || dragging_) return;
  const float dt = Time::UnscaledDeltaTime();
  offset_ = Mathf::SmoothDamp(offset_, target_, speed_, snapTime_ / 2.0f, Mathf::Infinity(), dt);
  // Speed is tested too, so passing quickly over the target doesn't count as arriving.
  const bool arrived = std::fabs(offset_ - target_) < 0.5f && std::fabs(speed_) < 10.0f;
  if (arrived) offset_ = target_;
  Arrange();
  CheckCentre();
  if (arrived) {
    // Cleared before the event, so a handler can start another glide with SelectContentId and have
    // it kept.
    moving_ = false;
    onMovementEnded.Invoke(CenteredContentId());
  }
}

}  // namespace engine
