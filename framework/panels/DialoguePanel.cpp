/*
 * Drives a panel between shown and hidden through ShowPannel, which records the wanted state,
 * stops the running animation and picks the tweened or the instant path. Both paths join or leave
 * the ordered views and switch the objects through ActivatePanelObjects, which raises
 * OnVisibleChanged. Hiding with a tween does those steps only in the completion, so the panel
 * stays active while it shrinks.
 */
#include "framework/panels/DialoguePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/timing/DoSmoothInstruction.h"
#include "framework/ui/PointerClickHandler.h"
#include "framework/views/OrderedViewsManager.h"

namespace framework {
namespace {

using ClickAction = engine::Action<engine::PointerEventData&>;

}  // namespace

void DialoguePanel::Awake() {
  if (engine::GameObject* go = blocker.Get()) blocker_handler = go->GetOrAddComponent<PointerClickHandler>();
}

void DialoguePanel::Start() { ShowPannel(false, false); }

void DialoguePanel::OnEnable() {
  if (PointerClickHandler* handler = blocker_handler.Get()) {
    handler->click += ClickAction::Bind(this, &DialoguePanel::BlockerClicked);
  }
}

void DialoguePanel::OnDisable() {
  if (PointerClickHandler* handler = blocker_handler.Get()) {
    handler->click -= ClickAction::Bind(this, &DialoguePanel::BlockerClicked);
  }
  LeaveViews();
}

void DialoguePanel::BlockerClicked(engine::PointerEventData&) {
  if (engine::Time::RealtimeSinceStartup() > timeAllowBlocker) OnBlockerClick();
}

void DialoguePanel::OnBlockerClick() { ShowPannel(false, true); }

void DialoguePanel::ShowPannel(bool param, bool use_tween) {
  pannelVisible = param;
  // Taps count only after the animation plus one frame: at 10 s with a 0.2 s animation and a 0.016
  // s frame, the blocker ignores them through 10.216 s.
  timeAllowBlocker = engine::Time::RealtimeSinceStartup() + anim_duration + engine::Time::UnscaledDeltaTime();
  // An old hide left running would later deactivate a panel that has just been shown again.
  if (showRoutine) StopRoutine(showRoutine);
  showRoutine = {};
  if (!use_tween) {
    NoTweenAction(param);
  } else if (param) {
    EnterViews();
    ActivatePanelObjects(true);
    TweenAnimation(true, {});
  } else {
    // The completion runs later, when the panel may already be gone, so it holds a Ref and checks
    // it.
    engine::Ref<DialoguePanel> self(this);
    TweenAnimation(false, [self] {
      if (DialoguePanel* panel = self.Get()) {
        panel->LeaveViews();
        panel->ActivatePanelObjects(false);
      }
    });
  }
}

void DialoguePanel::TweenAnimation(bool show, engine::Action<> complete) {
  engine::RectTransform* body = pannel.Get();
  const engine::Vector3 target = show ? engine::Vector3::One() : engine::Vector3::Zero();
  // With no body or on an inactive object the scale jumps to its target and the completion still
  // runs, so a hide is not left half done.
  if (!IsAlive() || !body || !gameObject()->ActiveInHierarchy()) {
    if (body) body->SetLocalScale(target);
    if (complete) complete();
    return;
  }
  engine::Ref<engine::RectTransform> scaled(body);
  DoSmoothInstruction motion(body->LocalScale(), target, anim_duration, [scaled](engine::Vector3 scale) {
    if (engine::RectTransform* b = scaled.Get()) b->SetLocalScale(scale);
  });
  motion.SetUnscaleTime(true);
  if (complete) motion.OnComplete(std::move(complete));
  showRoutine = StartRoutine(motion.ToRoutine());
}

void DialoguePanel::NoTweenAction(bool show) {
  if (engine::RectTransform* body = pannel.Get()) {
    body->SetLocalScale(show ? engine::Vector3::One() : engine::Vector3::Zero());
  }
  if (show) {
    EnterViews();
  } else {
    LeaveViews();
  }
  ActivatePanelObjects(show);
}

void DialoguePanel::ActivatePanelObjects(bool param) {
  if (engine::RectTransform* body = pannel.Get()) body->gameObject()->SetActive(param);
  if (engine::GameObject* go = blocker.Get()) go->SetActive(param);
  OnVisibleChanged.Invoke(param);
}

void DialoguePanel::OnVisibilityChanged(bool visible) {
  // Here pannelVisible and the place in the ordered views are kept, so a later call with true can
  // bring the objects back.
  if (!disable_on_overlap_view) {
    ActivatePanelObjects(visible);
  } else if (!visible) {
    ShowPannel(false, true);
  }
}

void DialoguePanel::EnterViews() {
  if (contains_external_links) OrderedViewsManager::AddView(this, order_of_view);
}

void DialoguePanel::LeaveViews() {
  if (contains_external_links) OrderedViewsManager::RemoveView(this);
}

}  // namespace framework
