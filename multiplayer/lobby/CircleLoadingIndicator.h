#pragma once
// CircleLoadingIndicator: a ring that fills and empties while the lobby waits. When
// enabled its radially filled image starts empty and clockwise, and fills to full in
// 1 s and back, for ever, turning its fill direction at the end of every loop; the
// tween runs in real time and is killed when the indicator is disabled.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace multiplayer {

class CircleLoadingIndicator : public engine::Behaviour {
 public:
  static constexpr float kLoopSeconds = 1.0f;

  engine::Ref<engine::Image> loadIndicator;
  engine::Tween _loadIndicatorTween;

  void OnEnable() override;
  void OnDisable() override;

 private:
  int _loops = 0;
};

}  // namespace multiplayer
