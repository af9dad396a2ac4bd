/*
 * Sets an image's maskable flag in answer to the events of one animation step. Six events lead to
 * four handlers, since the animated and the immediate prepare event of a direction share one. A
 * handler whose switch is off leaves the flag as the previous moment set it.
 */
#include "garage/ui/animation/AnimCustomChangeMaskable.h"

#include "engine/core/Action.h"
#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "garage/ui/animation/UIAnimActionBase.h"

namespace garage {

using Handler = engine::Action<>;

void AnimCustomChangeMaskable::OnEnable() {
  UIAnimActionBase* step = _uIAnimActionBase.Get();
  if (!step) return;
  step->OnPreparePlayForward += Handler::Bind(this, &AnimCustomChangeMaskable::OnPrepareForward);
  step->OnPreparePlayForwardImmediate += Handler::Bind(this, &AnimCustomChangeMaskable::OnPrepareForward);
  step->OnPreparePlayBack += Handler::Bind(this, &AnimCustomChangeMaskable::OnPrepareBack);
  step->OnPreparePlayBackImmediate += Handler::Bind(this, &AnimCustomChangeMaskable::OnPrepareBack);
  step->OnForwardDone += Handler::Bind(this, &AnimCustomChangeMaskable::OnForward);
  step->OnBackDone += Handler::Bind(this, &AnimCustomChangeMaskable::OnBack);
}

// Each removal binds the same object and method again, so this list has to mirror OnEnable line by
// line; a handler added only there would stay subscribed while disabled. The step reference must
// also be the one used in OnEnable, or the old step keeps the handlers.
void AnimCustomChangeMaskable::OnDisable() {
  UIAnimActionBase* step = _uIAnimActionBase.Get();
  if (!step) return;
  step->OnPreparePlayForward -= Handler::Bind(this, &AnimCustomChangeMaskable::OnPrepareForward);
  step->OnPreparePlayForwardImmediate -= Handler::Bind(this, &AnimCustomChangeMaskable::OnPrepareForward);
  step->OnPreparePlayBack -= Handler::Bind(this, &AnimCustomChangeMaskable::OnPrepareBack);
  step->OnPreparePlayBackImmediate -= Handler::Bind(this, &AnimCustomChangeMaskable::OnPrepareBack);
  step->OnForwardDone -= Handler::Bind(this, &AnimCustomChangeMaskable::OnForward);
  step->OnBackDone -= Handler::Bind(this, &AnimCustomChangeMaskable::OnBack);
}

void AnimCustomChangeMaskable::SetMaskable(bool maskable) {
  if (_uImage) _uImage->SetMaskable(maskable);
}

void AnimCustomChangeMaskable::OnPrepareForward() {
  if (_useOnPrepareForward) SetMaskable(_maskableOnPrepareForward);
}

void AnimCustomChangeMaskable::OnPrepareBack() {
  if (_useOnPrepareBack) SetMaskable(_maskableOnPrepareBack);
}

// An immediate forward play raises the prepare and done events within one call, so with both
// switches on, the value set here replaces the one from OnPrepareForward.
void AnimCustomChangeMaskable::OnForward() {
  if (!_useOnForward) return;
  engine::Debug::LogDebug("<color=black>_useOnForward</color>");
  SetMaskable(_maskableOnForward);
}

void AnimCustomChangeMaskable::OnBack() {
  if (_useOnBack) SetMaskable(_maskableOnBack);
}

}  // namespace garage
