#pragma once
// UIAnimationGroup: a whole panel's choreography of UIAnimations.
//
// Forward, the hide list first snaps to its start state; then the items are laid on
// one real-time sequence at _sequenceTimescale (2 by default, so nested animations
// run twice as fast): an item with waitPrevious is appended after its delay; an item
// without a wait and with a delay starts on its own, at its own speed, when the
// group's sequence reaches that delay (a first item delayed 0.4 s starts 0.2 s after
// the group at time scale 2); an item without wait or delay is joined. In routine
// mode (_useRoutine) a timed routine starts the items one after another instead,
// waiting for a waiting item's predecessor to complete and for each item's delay in
// game time.
//
// Back, with an empty hide list every item plays back on its own at once (the last
// first); with a hide list, the hide list plays forward in order and, at its end,
// every item snaps to its start state. A back play stops what the forward play still
// had pending (its routine, or its sequence with delayed items not yet started), so
// an item never appears again after the group went away.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

namespace garage {

class UIAnimation;

class UIAnimationGroup : public engine::Behaviour {
 public:
  struct AnimItemParam {
    engine::Ref<UIAnimation> uIAnimation;
    bool waitPrevious = false;
    float delay = 0.0f;
  };

  std::string _description;
  bool _useRoutine = false;
  bool _playAllWhenEnabled = false;
  float _sequenceTimescale = 2.0f;
  // The earlier form of the item list; HideAll still plays it back.
  std::vector<engine::Ref<UIAnimation>> _uIAnimations;
  std::vector<AnimItemParam> _uIAnimParams;
  // Animations that play forward to hide the group.
  std::vector<AnimItemParam> _uIAnimParamsHide;

  void PlayForward();
  void PlayForward(float timeScale);
  void PlayBack();
  void PlayForwardImmediate();
  void PlayBackImmediate();
  // Every animation of the earlier list plays back on its own.
  void HideAll();
  void AddAnimation(UIAnimation* uIAnimation, bool waitPrevious, float delay);
  // In routine mode while its routine is held (a back play stops it but keeps the
  // handle); otherwise while its sequence plays.
  bool IsPlaying() const;
  // Lists every UIAnimation on this object and below in both lists, each waiting for
  // the one before.
  void EditorFill();
  // Moves the earlier list into the item list when only the earlier one is filled.
  void OnValidate();

  const engine::Sequence& Sequence() const { return _sequence; }

  void OnEnable() override;

 private:
  void PlayForwardIE();
  engine::Routine PlayForwardRoutine();

  engine::Sequence _sequence;
  engine::RoutineHandle _ieSequence;
};

}  // namespace garage
