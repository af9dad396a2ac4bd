#pragma once
// PauseManager: pauses and resumes the whole game. A pause stops scaled time (so the
// engine takes no physics steps and scaled routines and tweens stand still), pauses
// the audio listener (sources that ignore the listener's pause keep playing) and
// raises OnPause with the new state.
//
// A pause asked for by the game locks out the application's pause notices, so coming
// back from the background does not resume a game the player paused; a resume asked
// for by the game unlocks them again. While unlocked, going to the background pauses
// the game and coming back resumes it. While a full-screen ad shows, the notices are
// ignored whatever the lock. Main thread only.

#include <functional>

#include "framework/events/EventAccessor.h"

namespace framework {

class PauseManager {
 public:
  // Raised with the new state on every change, after time scale and audio are applied.
  static EventAccessor<bool> OnPause();

  // A pause or resume asked for by the game.
  static void SetPause(bool pause);
  static void TogglePause() { SetPause(!IsPaused()); }
  static bool IsPaused();
  // Whether the application's pause notices are followed (the lock is open).
  static bool AllowAppPause();

  // The framework's start-up hook: follows the application's pause notices from now on.
  static void StaticAwake();

  // How the pause asks whether a full-screen ad covers the screen; the ads layer sets
  // it. Without one, no ad is ever showing.
  static void SetFullscreenAdQuery(std::function<bool()> isFullscreenAdVisible);
  static bool IsFullscreenAdVisible();
  // The ads layer reports here every set of its full-screen visibility (changed or
  // not); the ordered views and the pause panel follow these notices.
  static void NotifyFullscreenAdVisibility(bool visible);
  static EventAccessor<bool> OnFullscreenAdVisibilityChanged();

 private:
  static void OnApplicationPause(bool appPause);
  static void Apply(bool pause);
};

}  // namespace framework
