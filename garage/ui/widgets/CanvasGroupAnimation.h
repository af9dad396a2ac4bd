#pragma once
// CanvasGroupAnimation: fades a canvas group's alpha (0..1). With
// m_toggleBlockRaycasts the group blocks pointer hits exactly when its alpha is above
// 0, decided at the end of a fade (or at once for a time of 0 or less). A request for
// the alpha the group already has does nothing; Finished is raised at the end of an
// animated fade only.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "garage/ui/widgets/ValueAnimation.h"

namespace engine {
class CanvasGroup;
}

namespace garage {

class CanvasGroupAnimation : public ValueAnimation {
 public:
  engine::Event<> Finished;
  engine::Ref<engine::CanvasGroup> m_group;
  float m_animationTime = kDefaultTime;
  bool m_toggleBlockRaycasts = true;

  engine::CanvasGroup* group() const { return m_group.Get(); }

  void SetFillAmount(float value);
  void SetFillAmount(float value, float time, engine::Ease ease);

 private:
  void UpdateRaycasts();
};

}  // namespace garage
