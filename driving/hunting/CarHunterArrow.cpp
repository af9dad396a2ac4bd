/*
 * Runs two endless yoyo tweens on one transform, with the same half period so that height and size
 * peak together, and kills both when the component is destroyed.
 */
#include "driving/hunting/CarHunterArrow.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace driving {

void CarHunterArrow::Start() {
  if (!_obj) return;
  engine::Vector3 high = _obj->LocalPosition();
  high.y = kBobHeight;
  bob_ = engine::Tweens::Move(_obj.Get(), high, kHalfPeriod);
  bob_.SetLoops(-1, engine::LoopType::Yoyo);
  grow_ = engine::Tweens::Scale(_obj.Get(), kBobScale, kHalfPeriod);
  grow_.SetLoops(-1, engine::LoopType::Yoyo);
}

void CarHunterArrow::OnDestroy() {
  bob_.Kill();
  grow_.Kill();
}

}  // namespace driving
