#pragma once
// UIAnimation: one element's (or one block's) sequence of animation steps. Forward,
// each step starts its tween and the steps are laid on one sequence in list order:
// an item with waitPrevious starts after everything before it and its delay; any
// other item starts with the step added before it (the first at 0), its delay only
// lengthening the sequence. Back, the steps run from the last to the first without
// delays (waiting ones appended, the others joined). Both run in real time, forward
// at _sequenceTimescale; each play or immediate form aborts the previous sequence.
//
//   Items   A (no wait, 0)   B (no wait, 0.5)   C (wait, 0), 1 s each
//   forward A and B start at 0, C at 1.5 s; ends at 2.5 s
//   back    C, B and A all start at 0; ends at 1 s

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "garage/ui/animation/IUIAnimation.h"

namespace garage {

class UIAnimActionBase;

class UIAnimation : public engine::Behaviour, public IUIAnimation {
 public:
  struct AnimItem {
    engine::Ref<UIAnimActionBase> uIAnimActionBase;
    bool waitPrevious = false;
    float delay = 0.0f;
  };

  std::string _description;
  bool _hideOnWake = false;       // snap to the start state when it wakes
  bool _playWhenEnabled = false;  // play forward whenever enabled
  float _sequenceTimescale = 1.0f;
  std::vector<AnimItem> _animItems;

  // The running sequence.
  const engine::Sequence& Tween() const { return _sequence; }

  // Kills the running sequence without its completion.
  void Abort();
  engine::Tween PlayForward() override;
  engine::Tween PlayBack() override;
  void PlayForwardImmediate() override;
  void PlayBackImmediate() override;
  void AddAnimation(UIAnimActionBase* uIAnimation, bool waitPrevious, float delay);
  // Lists every step on this object and below, in hierarchy order, each waiting for
  // the one before.
  void EditorFillArray();

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Sequence _sequence;
};

}  // namespace garage
