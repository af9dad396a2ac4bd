#pragma once
// DialoguePanel: a panel that scales in and out over a dimming blocker, in real time
// (it animates while the game is paused). Every dialogue panel starts hidden. A tap
// on the blocker closes it, once the last animation has had time to end. With
// contains_external_links it takes part in the ordered views at order_of_view: when
// another view covers it, it closes (disable_on_overlap_view) or hides until the
// cover leaves. OnVisibleChanged tells each change of its objects' visibility.

#include "engine/core/Action.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerEventData.h"
#include "framework/events/SafeEvent.h"
#include "framework/views/IOrderedView.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace framework {

class PointerClickHandler;

class DialoguePanel : public engine::Behaviour, public IOrderedView {
 public:
  SafeEvent<bool> OnVisibleChanged;
  engine::Ref<engine::RectTransform> pannel;
  engine::Ref<engine::GameObject> blocker;
  float anim_duration = 0.2f;
  bool contains_external_links = false;
  bool disable_on_overlap_view = true;
  int order_of_view = 0;

  bool isVisible() const { return pannelVisible; }
  // Shows a hidden panel and hides a shown one, animated.
  void TogglePannel() { ShowPannel(!pannelVisible, true); }
  void OpenSettingsPannel() { TogglePannel(); }
  virtual void ShowPannel(bool param, bool use_tween);

  void OnVisibilityChanged(bool visible) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnBlockerClick();
  // Scales the body to 1 (show) or 0 over anim_duration real seconds, then completes.
  virtual void TweenAnimation(bool show, engine::Action<> complete);
  virtual void NoTweenAction(bool show);
  virtual void ActivatePanelObjects(bool param);

  bool pannelVisible = false;
  engine::Ref<PointerClickHandler> blocker_handler;
  double timeAllowBlocker = 0.0;
  engine::RoutineHandle showRoutine;

 private:
  void BlockerClicked(engine::PointerEventData& data);
  void EnterViews();
  void LeaveViews();
};

}  // namespace framework
