#pragma once
// GraphicFadeAnimation: fades a graphic's alpha, keeping its other channels. A
// request within one 8-bit step of the current alpha does nothing; otherwise Finished
// is raised at the end (at once for a time of 0 or less).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "garage/ui/widgets/ValueAnimation.h"

namespace engine {
class Graphic;
}

namespace garage {

class GraphicFadeAnimation : public ValueAnimation {
 public:
  engine::Event<> Finished;
  engine::Ref<engine::Graphic> m_graphic;
  float m_time = kDefaultTime;

  engine::Graphic* graphic() const { return m_graphic.Get(); }

  void SetFade(float alpha);
  void SetFade(float alpha, float time, engine::Ease ease);
};

}  // namespace garage
