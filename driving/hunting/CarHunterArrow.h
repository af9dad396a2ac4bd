#pragma once
// CarHunterArrow: the arrow above the hunt target car; it bobs to local height 1 and
// grows to 1.5 times its size and back, each in 0.5 s, without end.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace driving {

class CarHunterArrow : public engine::Behaviour {
 public:
  static constexpr float kBobHeight = 1.0f;
  static constexpr float kBobScale = 1.5f;
  static constexpr float kHalfPeriod = 0.5f;

  engine::Ref<engine::Transform> _obj;

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Tween bob_;
  engine::Tween grow_;
};

}  // namespace driving
