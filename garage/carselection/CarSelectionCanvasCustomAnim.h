#pragma once
// CarSelectionCanvasCustomAnim: the dots' entrance when the garage view shows: dot by
// dot (0.1 s apart) each springs to twice its size and turns half round over a second,
// then dot by dot back to its size; a second later the dots show their colours again.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace garage {

class CarListIndicator;

class CarSelectionCanvasCustomAnim : public engine::Behaviour {
 public:
  engine::Ref<CarListIndicator> m_carListIndicator;

  // Bound to the garage view's shown event.
  void Animate();

 private:
  engine::Routine AnimateRoutine();

  engine::RoutineHandle m_routine;
};

}  // namespace garage
