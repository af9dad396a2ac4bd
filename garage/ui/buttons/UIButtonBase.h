#pragma once
// UIButtonBase: the base of the game's own buttons. A tap on the engine button on the
// same object calls the subclass's ButtonPressed and then raises OnButtonPressed,
// once each, unless something blocks the button (BlockerComponentBase): a blocked
// button ignores taps. It also offers a scale appear and hide and a temporary block
// of taps.
//
// Timing runs in game time, so it stands still while the game is paused. Buttons of
// panels shown during a pause set ignoreTimeScale: their block and scale tweens then
// run in real time, so a block started during the pause ends on time.
//
// A subclass that overrides Awake calls UIButtonBase::Awake first.

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "garage/ui/buttons/BlockerComponentBase.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace garage {

class UIButtonBase : public BlockerComponentBase {
 public:
  engine::Event<UIButtonBase*> OnButtonPressed;
  // The engine button; taken from the same object when it wakes, when not set.
  engine::Ref<engine::Button> _button;
  bool ignoreTimeScale = false;

  engine::Button* Button() const { return _button.Get(); }
  engine::RectTransform* RectTransform() const { return m_rectTransform.Get(); }

  // Immediate: full size at once (no completion action). Animated: springs from the
  // scale it has (its hidden one) to full size in 0.5 s, then calls onComplete. With
  // removeBlockerOnEnd, the button's own blocker entry is removed at the end.
  virtual void AnimateAppear(bool immediate, engine::Action<> onComplete, bool removeBlockerOnEnd);
  // Immediate: scale 0 at once (no completion action). Animated: shrinks in 0.5 s,
  // then calls onComplete.
  virtual void AnimateHide(bool immediate, engine::Action<> onComplete);
  // Ignores taps for `duration` seconds; disabling the button ends the block at once.
  void DisableInteracteble(float duration);

  void Awake() override;
  void OnDisable() override;

 protected:
  virtual void ButtonPressed() = 0;

 private:
  void OnClick();
  void StartScale(engine::Tween tween);

  engine::Ref<engine::RectTransform> m_rectTransform;
  engine::Tween _scaler;
  engine::RoutineHandle m_block;
};

}  // namespace garage
