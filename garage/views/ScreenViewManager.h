#pragma once
// ScreenViewManager: the menu's stack of screen views. The top view is the current
// one; every frame the camera holder (the transform that carries the menu camera)
// eases towards the current view's anchor, covering the share
// t = 1 + (d - 1) x clamp(m_animationSmoothing, 0, 1) of the remaining way, d being
// the smoothed frame time (about 11.5 % a frame at 60 frames per second and the
// default 0.9). The back key goes back one view.
//
//   TransitionTo(v)     hides the current view, shows v and pushes it, even when v is
//                       deeper in the stack (A, B, A stays A, B, A)
//   TransitionToImmediately(v)  the same at once; the holder starts from the anchor
//                       of the view that was current
//   TransitionToPrevious  pops and hides the top, shows the one below; a lone default
//                       view stays; with nothing left below, the default view is shown
//                       and an error logged
//   ShowDefaultView     resets the default view to hidden, then transitions to it
// Every change raises ViewChanged (previous, current).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace garage {

class ScreenView;

class ScreenViewManager : public engine::Behaviour {
 public:
  // Raised with the previous view (may be null) and the new current one.
  static engine::Event<ScreenView*, ScreenView*>& ViewChanged();

  engine::Ref<engine::Transform> m_cameraHolder;
  engine::Ref<ScreenView> m_defaultView;
  float m_animationSmoothing = 0.9f;
  bool m_escapeButtonTransitionsToPreviousView = true;

  // The top of the stack, or null.
  ScreenView* currentView();
  // The views from the bottom to the top.
  std::vector<ScreenView*> Stack() const;

  void TransitionTo(ScreenView* view);
  void TransitionToImmediately(ScreenView* view);
  void TransitionToPrevious();
  void TransitionToPreviousImmediately();
  void ShowDefaultView();

  void Awake() override;
  void Update() override;

 private:
  void Push(ScreenView* view);
  // Drops views destroyed since they were pushed.
  void Prune();
  void EaseCamera();

  std::vector<engine::Ref<ScreenView>> m_viewStack;
  engine::Ref<ScreenView> _curretnScreenView;
};

}  // namespace garage
