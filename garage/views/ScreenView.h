#pragma once
// ScreenView: one screen of the menu (the main view, the garage, the map chooser, the
// car interior...). It has four states and raises an event as it enters each, and a
// camera anchor (m_target) that the view stack eases the menu camera to while the
// view is on top.
//
// The order of the steps is binding:
//   Show:  nothing when Shown or Showing; else ShowInternal, state Showing, its object
//          activated, `showing`
//   Hide:  its state logged; nothing more when Hidden or Hiding; else HideInternal,
//          state Hiding, `hiding`
//   ShowImmediately / HideImmediately: through Showing (Hiding) to the end at once
//   OnShowComplete: Shown, OnShowCompleteInternal, `shown`
//   OnHideComplete: Hidden, OnHideCompleteInternal, its object deactivated, `hidden`
// A plain ScreenView completes inside its internal step, before Show sets Showing:
// it raises `shown` before `showing` and stays Showing (`hidden` before `hiding`,
// staying Hiding). Its object is active after Show and inactive after Hide. Kinds
// that fade complete later, from their tween, in the usual order.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "garage/views/ToggleState.h"

namespace garage {

class ScreenView : public engine::Behaviour {
 public:
  engine::Event<> showing;
  engine::Event<> shown;
  engine::Event<> hiding;
  engine::Event<> hidden;

  engine::Ref<engine::Transform> m_target;  // the camera anchor; empty: the camera stays
  float m_animationTime = 0.5f;

  engine::Transform* target() const { return m_target.Get(); }
  void SetTarget(engine::Transform* target) { m_target = target; }
  ToggleState state() const { return m_toggleState; }

  void Show();
  void Hide();
  void ShowImmediately();
  void HideImmediately();

  // No kind refuses a transition, and the view stack does not ask.
  virtual bool IsTransitionAllowed() { return true; }
  // Forces the shown or hidden state at once, without events (nothing for a plain view).
  virtual void SetState(bool /*shown*/) {}
  // A temporary fade that leaves the state alone.
  virtual void FadeIn() { FadeInInternal(m_animationTime); }
  virtual void FadeInInternal(float /*time*/) {}
  virtual void FadeOut() { FadeOutInternal(m_animationTime); }
  virtual void FadeOutInternal(float /*time*/) {}

 protected:
  virtual void ShowInternal() { OnShowComplete(); }
  virtual void ShowImmediatelyInternal() {}
  virtual void HideInternal() { OnHideComplete(); }
  virtual void HideImmediatelyInternal() {}
  virtual void OnShowCompleteInternal() {}
  virtual void OnHideCompleteInternal() {}

  void OnShowComplete();
  void OnHideComplete();
  // For kinds with nothing to animate: their show (hide) completes as soon as Show
  // (Hide) has gone through its steps, instead of never.
  void CompleteAfterShow() { m_completeAfterShow = true; }
  void CompleteAfterHide() { m_completeAfterHide = true; }

  ToggleState m_toggleState = ToggleState::Hidden;

 private:
  bool m_completeAfterShow = false;
  bool m_completeAfterHide = false;
};

}  // namespace garage
