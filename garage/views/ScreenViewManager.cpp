/*
 * Keeps the menu's views on a stack of weak entries and moves between them. A transition reads the
 * current view, hides it, shows the next, updates the stack and only then raises the change event,
 * so a listener that asks for the current view gets the new one. Going back pops the top and falls
 * back to the default view when nothing is left. Each frame the camera holder moves part of the
 * way to the current view's anchor.
 */
#include "garage/views/ScreenViewManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/RunState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "garage/views/ScreenView.h"

namespace garage {

namespace {

struct ViewState {
  engine::Event<ScreenView*, ScreenView*> viewChanged;
};

}  // namespace

engine::Event<ScreenView*, ScreenView*>& ScreenViewManager::ViewChanged() {
  return engine::RunState<ViewState>().viewChanged;
}

void ScreenViewManager::Awake() {
  m_viewStack.clear();
  m_viewStack.reserve(8);
}

void ScreenViewManager::Prune() {
  std::erase_if(m_viewStack, [](const engine::Ref<ScreenView>& v) { return !v; });
}

// Pruning first lets a destroyed top view give way to the one below it; the cached reference is
// refreshed on every call.
ScreenView* ScreenViewManager::currentView() {
  Prune();
  _curretnScreenView = m_viewStack.empty() ? nullptr : m_viewStack.back().Get();
  return _curretnScreenView.Get();
}

std::vector<ScreenView*> ScreenViewManager::Stack() const {
  std::vector<ScreenView*> views;
  for (const auto& v : m_viewStack) {
    if (v) views.push_back(v.Get());
  }
  return views;
}

void ScreenViewManager::Push(ScreenView* view) {
  m_viewStack.emplace_back(view);
  _curretnScreenView = view;
}

void ScreenViewManager::TransitionTo(ScreenView* view) {
  ScreenView* previous = currentView();
  // Asking for the view already on top does nothing, so these transitions never stack the same
  // view twice in a row.
  if (!view || view == previous) return;
  if (previous) previous->Hide();
  view->Show();
  Push(view);
  ViewChanged().Invoke(previous, view);
}

void ScreenViewManager::TransitionToImmediately(ScreenView* view) {
  ScreenView* previous = currentView();
  if (!view || view == previous) return;
  if (previous) previous->HideImmediately();
  view->ShowImmediately();
  Push(view);
  if (previous && previous->target() && m_cameraHolder) {
    m_cameraHolder->SetPositionAndRotation(previous->target()->Position(), previous->target()->Rotation());
  }
  ViewChanged().Invoke(previous, view);
}

void ScreenViewManager::TransitionToPrevious() {
  try {
    Prune();
    if (m_viewStack.empty()) return;
    // A lone default view is the bottom of the menu, so going back from it is ignored.
    if (m_viewStack.size() == 1 && m_viewStack.back() == m_defaultView.Get()) return;
    ScreenView* left = m_viewStack.back().Get();
    m_viewStack.pop_back();
    left->Hide();
    // Caught below: the stack is empty by now, so ShowDefaultView pushes the default view as the
    // only entry and listeners get null as the previous view.
    if (m_viewStack.empty()) throw std::runtime_error("no view to go back to");
    ScreenView* next = m_viewStack.back().Get();
    next->Show();
    _curretnScreenView = next;
    ViewChanged().Invoke(left, next);
  } catch (const std::exception& e) {
    ShowDefaultView();
    engine::Debug::LogError(engine::Str("ScreenViewManager: going back failed: ", e.what()));
  }
}

void ScreenViewManager::TransitionToPreviousImmediately() {
  Prune();
  if (m_viewStack.empty()) return;
  if (m_viewStack.size() == 1 && m_viewStack.back() == m_defaultView.Get()) return;
  ScreenView* left = m_viewStack.back().Get();
  m_viewStack.pop_back();
  left->HideImmediately();
  if (m_viewStack.empty()) {
    // Nothing below: the menu never stays without a view.
    engine::Debug::LogError("ScreenViewManager: no view to go back to");
    ShowDefaultView();
    return;
  }
  ScreenView* next = m_viewStack.back().Get();
  next->ShowImmediately();
  _curretnScreenView = next;
  ViewChanged().Invoke(left, next);
}

void ScreenViewManager::ShowDefaultView() {
  if (!m_defaultView) return;
  // Resets the view first, so that Show does not return early on a view still marked Shown or
  // Showing.
  m_defaultView->SetState(false);
  TransitionTo(m_defaultView.Get());
}

void ScreenViewManager::Update() {
  if (m_viewStack.empty()) return;
  if (m_escapeButtonTransitionsToPreviousView && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    TransitionToPrevious();
  }
  EaseCamera();
}

void ScreenViewManager::EaseCamera() {
  ScreenView* view = currentView();
  engine::Transform* anchor = view ? view->target() : nullptr;
  if (!anchor || !m_cameraHolder) return;
  const float d = engine::Time::SmoothDeltaTime();
  // Smoothing 0 gives t = 1 and the holder snaps to the anchor; smoothing 1 gives t = d, about
  // 0.017 at 60 frames per second. The outer clamp matters for frames longer than a second: d = 2
  // with 0.9 gives 1.9, cut to 1.
  const float t = engine::Mathf::Clamp01(1.0f + (d - 1.0f) * engine::Mathf::Clamp01(m_animationSmoothing));
  engine::Transform* holder = m_cameraHolder.Get();
  holder->SetPositionAndRotation(engine::Vector3::Lerp(holder->Position(), anchor->Position(), t),
                                 engine::Quaternion::Lerp(holder->Rotation(), anchor->Rotation(), t));
}

}  // namespace garage
