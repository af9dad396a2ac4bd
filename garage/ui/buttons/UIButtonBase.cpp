/*
 * Links the engine button's click to the subclass hook and the public event, and runs the scale
 * tweens and the timed block of taps. Awake makes the link, so clicks arrive only after it has run
 * with a button found. Both scale animations go through StartScale, which keeps a single tween in
 * _scaler.
 */
#include "garage/ui/buttons/UIButtonBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/timing/RoutineHandler.h"

namespace garage {

void UIButtonBase::Awake() {
  if (!_button) _button = GetComponent<engine::Button>();
  // Null when the object's transform is not a RectTransform, so RectTransform() can return null.
  m_rectTransform = dynamic_cast<engine::RectTransform*>(transform());
  if (_button) _button->onClick += engine::Action<>::Bind(this, &UIButtonBase::OnClick);
}

void UIButtonBase::OnClick() {
  if (IsBlocked()) return;
  ButtonPressed();
  OnButtonPressed.Invoke(this);
}

void UIButtonBase::StartScale(engine::Tween tween) {
  if (_scaler.IsActive()) _scaler.Kill();
  if (ignoreTimeScale) tween.SetClock(engine::TweenClock::Unscaled);
  _scaler = std::move(tween);
}

void UIButtonBase::AnimateAppear(bool immediate, engine::Action<> onComplete, bool removeBlockerOnEnd) {
  if (immediate) {
    if (_scaler.IsActive()) _scaler.Kill();
    transform()->SetLocalScale(engine::Vector3::One());
    if (removeBlockerOnEnd) RemoveBlocker(gameObject(), "no");
    return;
  }
  engine::Tween appear = engine::Tweens::Scale(transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutElastic);
  // The tween may outlive the button, so it holds a Ref. That Ref is tested after onComplete,
  // since the callback itself may destroy the button.
  appear.OnComplete([self = engine::Ref<UIButtonBase>(this), onComplete, removeBlockerOnEnd] {
    if (onComplete) onComplete();
    if (self && removeBlockerOnEnd) self->RemoveBlocker(self->gameObject(), "no");
  });
  StartScale(appear);
}

void UIButtonBase::AnimateHide(bool immediate, engine::Action<> onComplete) {
  if (immediate) {
    if (_scaler.IsActive()) _scaler.Kill();
    transform()->SetLocalScale(engine::Vector3::Zero());
    return;
  }
  engine::Tween hide = engine::Tweens::Scale(transform(), 0.0f, 0.5f).SetEase(engine::Ease::Linear);
  hide.OnComplete([onComplete] {
    if (onComplete) onComplete();
  });
  StartScale(hide);
}

// A new call replaces the running block rather than adding to it: a 1 s call made 1 s into a 3 s
// block frees the button at 2 s, not 3 s.
void UIButtonBase::DisableInteracteble(float duration) {
  engine::Button* button = _button.Get();
  if (!button) return;
  // The block is lifted by a routine of this button: an inactive one could never lift it.
  if (!IsActiveAndEnabled()) return;
  button->SetInteractable(false);
  if (m_block) StopRoutine(m_block);
  engine::Ref<engine::Button> target(button);
  m_block = StartRoutine(framework::RoutineHandler::Wait(
                             duration,
                             [target] {
                               if (target) target->SetInteractable(true);
                             },
                             false, ignoreTimeScale)
                             .ToRoutine());
}

// Stopping the routine also drops its pending unlock, so the button is made interactable here;
// otherwise it would stay locked when shown again.
void UIButtonBase::OnDisable() {
  if (m_block) StopRoutine(m_block);
  m_block = {};
  if (_button) _button->SetInteractable(true);
}

}  // namespace garage
