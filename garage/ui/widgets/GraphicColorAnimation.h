#pragma once
// GraphicColorAnimation: changes a graphic's colour, all four channels. A request
// within one 8-bit step on every channel does nothing; otherwise Finished is raised
// at the end (at once for a time of 0 or less).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Ease.h"
#include "garage/ui/widgets/ValueAnimation.h"

namespace engine {
class Graphic;
}

namespace garage {

class GraphicColorAnimation : public ValueAnimation {
 public:
  engine::Event<> Finished;
  engine::Ref<engine::Graphic> m_graphic;
  float m_animationTime = kDefaultTime;

  engine::Graphic* graphic() const { return m_graphic.Get(); }

  void SetColor(const engine::Color& colour);
  void SetColor(const engine::Color& colour, float time, engine::Ease ease);
};

}  // namespace garage
