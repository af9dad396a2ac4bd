#pragma once
// ScreenViewUIAnimListener: starts a panel's animations whenever its screen view has
// been shown: the group when one is set, else each listed animation on its own, the
// k-th at the sum of the delays up to it (plus _delayBetween for each waiting item),
// divided by _sequenceTimescale.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace garage {

class ScreenView;
class UIAnimation;
class UIAnimationGroup;

class ScreenViewUIAnimListener : public engine::Behaviour {
 public:
  struct AnimItem {
    engine::Ref<UIAnimation> uIAnimation;
    bool waitPrevious = false;
    float delay = 0.0f;
  };

  engine::Ref<ScreenView> _screenView;  // the view on its own object when not set
  engine::Ref<UIAnimationGroup> _animGroup;
  std::vector<AnimItem> _uIAnimations;
  float _delayBetween = 0.0f;
  float _sequenceTimescale = 2.0f;

  void AddAnimation(UIAnimation* uIAnimationItem, bool waitPrevious);
  // Lists every UIAnimation on this object and below, without waits or delays.
  void EditorFill();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnShown();

  engine::Sequence _sequence;
};

}  // namespace garage
