#pragma once
// SlideEffect: slides an element from one anchored position to another again and
// again: from the start, wait startDelay, slide over `duration`, wait loopDelay, in
// game time. Disabling it stops the slide and puts the element back at the start.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

namespace garage {

class SlideEffect : public engine::Behaviour {
 public:
  float startDelay = 0.0f;
  float duration = 1.0f;
  int loopDelay = 0;
  engine::Ref<engine::RectTransform> rectToMove;
  engine::Vector2 startAnchoredPosition;
  engine::Vector2 endAnchoredPosition;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Slide();
};

}  // namespace garage
