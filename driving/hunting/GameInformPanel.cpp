/*
 * Shows a target's collected and needed keys and hides the panel again through a delayed call.
 * Awake puts the panel into a run-state slot that Instance reads, which is how the hunt controller
 * finds it when none is assigned.
 */
#include "driving/hunting/GameInformPanel.h"

#include <string>

#include "driving/hunting/CarHunterManager.h"
#include "driving/hunting/CarHunterSE.h"
#include "driving/hunting/CarHunterSO.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunState.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "garage/ui/widgets/PanelHolder.h"

namespace driving {
namespace {

struct Current {
  engine::Ref<GameInformPanel> instance;
};

}  // namespace

GameInformPanel* GameInformPanel::Instance() { return engine::RunState<Current>().instance.Get(); }

void GameInformPanel::Awake() {
  engine::RunState<Current>().instance = this;
  if (!_panelHolder) _panelHolder = GetComponent<garage::PanelHolder>();
  if (_panelHolder) _panelHolder->Hide(true, false);
}

void GameInformPanel::OnDestroy() {
  hide_.Kill();
  auto& current = engine::RunState<Current>().instance;
  // Cleared only while it still points here: if a second panel woke later, destroying the first
  // must not unregister the second.
  if (current == this) current = nullptr;
}

void GameInformPanel::Show(CarHunterSO& target) {
  if (_panelHolder) _panelHolder->Show(false);
  // GetParam adds an entry with 0 keys for an unknown id, so a target without one reads as 0.
  const int keys = CarHunterManager::Progress() ? CarHunterManager::Progress()->GetParam(target.ID()).collectedKeysCount : 0;
  if (_textCount) _textCount->SetText(std::to_string(keys) + "/" + std::to_string(target.KeysTarget()));
  // A new count keeps the panel up for its own 3 s.
  hide_.Kill();
  hide_ = engine::Tweens::DelayedCall(
      kShowSeconds,
      [self = engine::Ref<GameInformPanel>(this)] {
        if (self && self->_panelHolder) self->_panelHolder->Hide(false, false);
      },
      false);
  hide_.SetTarget(this);
}

}  // namespace driving
