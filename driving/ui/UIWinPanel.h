#pragma once
// UIWinPanel: the results panel that opens after a crash. The ride fills its rows
// (PanelView) and opens it; its reveal groups then play, faster after a short trip.
// A press of any of its buttons skips the reveal to its end.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace garage {
class UIAnimationGroup;
class UIButtonBase;
}  // namespace garage

namespace driving {

class UIRestartPanelView;

class UIWinPanel : public engine::Behaviour {
 public:
  engine::Ref<UIRestartPanelView> _uIRestartPanelView;
  std::vector<engine::Ref<garage::UIAnimationGroup>> _groupsShow;
  std::vector<engine::Ref<garage::UIButtonBase>> _buttons;

  // The reveal's time scale after a trip of that many seconds: 4 under 120 s, 3 over
  // 120 s and under 320 s, 1 otherwise (so exactly 120 s plays at 1).
  static float RevealTimeScale(float timeOfTrip);

  // Every button shows again; every reveal group jumps to its start, then plays
  // forward at the trip's time scale.
  void OpenPanel(float timeOfTrip);
  // Every reveal group plays back.
  void Hide();
  UIRestartPanelView* PanelView() const { return _uIRestartPanelView.Get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnButtonPressed(garage::UIButtonBase* button);
};

}  // namespace driving
