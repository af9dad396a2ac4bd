#pragma once
// AdsInterop: the framework's record of the ads layer that other modules follow:
// whether a fullscreen ad covers the screen (scene transitions wait while it does)
// and whether ad sounds are muted. Every set of the fullscreen flag raises its event,
// changed or not; the mute event only on a change. Main thread only; the state lives
// for one engine run.

#include "framework/events/EventAccessor.h"

namespace economy {

class AdsInterop {
 public:
  static bool isFullscreenAdVisible();
  static void SetFullscreenAdVisible(bool visible);
  static framework::EventAccessor<bool> OnFullscreenAdVisibilityChanged();

  static bool muteSounds();
  static void SetMuteSounds(bool mute);
  static framework::EventAccessor<bool> OnMuteSoundsChanged();
};

}  // namespace economy
