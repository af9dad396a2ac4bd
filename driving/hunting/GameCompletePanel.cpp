/*
 * Shows the panel with the car's name and leaves its hiding to a delayed call, which a new Show or
 * the panel's destruction cancels.
 */
#include "driving/hunting/GameCompletePanel.h"

#include "driving/hunting/CarHunterSO.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "garage/ui/widgets/PanelHolder.h"

namespace driving {

void GameCompletePanel::Awake() {
  if (!_panelHolder) _panelHolder = GetComponent<garage::PanelHolder>();
  if (_panelHolder) _panelHolder->Hide(true, false);
}

void GameCompletePanel::OnDestroy() { hide_.Kill(); }

void GameCompletePanel::Show(const CarHunterSO* target) {
  if (_panelHolder) _panelHolder->Show(false);
  if (_textCarName) _textCarName->SetText(target ? target->CarName() : std::string());
  // Without this, a second Show 2 s after the first would be hidden by the first timer after only
  // 1 s.
  hide_.Kill();
  hide_ = engine::Tweens::DelayedCall(
      kShowSeconds,
      [self = engine::Ref<GameCompletePanel>(this)] {
        if (self && self->_panelHolder) self->_panelHolder->Hide(false, false);
      },
      false);
  hide_.SetTarget(this);
}

}  // namespace driving
