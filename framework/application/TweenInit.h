#pragma once
// TweenInit: the tweening library's settings for the game, and tweens that freeze
// while the game is paused. A pause pauses every playing tween and notes exactly
// those; the resume plays them again, so a tween that was paused before the game
// pause stays paused. Tweens made during the pause run. Main thread only.

namespace framework {

class TweenInit {
 public:
  // The framework's start-up hook: safe mode on, errors alone logged, then the pause
  // handler follows PauseManager.
  static void StaticAwake();

 private:
  static void OnPause(bool paused);
};

}  // namespace framework
