#pragma once
// UIDailyQuestsMenuView: the daily tasks screen's own fade in and out (its canvas
// group), beside the screen view of the menu's stack. States: Hidden, Hiding, Shown,
// Showing; once hidden its object is deactivated.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "garage/views/ToggleState.h"

namespace garage {
class CanvasGroupAnimation;
class CanvasScreenView;
}  // namespace garage

namespace quests {

class UIDailyQuestsMenuView : public engine::Behaviour {
 public:
  bool m_hideOnStart = true;
  engine::Ref<garage::CanvasGroupAnimation> m_canvasGroupAnimation;
  engine::Ref<garage::CanvasScreenView> _canvasScreenView;

  garage::ToggleState state() const { return m_toggleState; }
  void Show();
  void Hide();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnShown();
  void OnHidden();
  void Unsubscribe();

  garage::ToggleState m_toggleState = garage::ToggleState::Hidden;
};

}  // namespace quests
