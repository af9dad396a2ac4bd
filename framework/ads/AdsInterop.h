#pragma once
// AdsInterop: the framework's record of the ads layer's state that other modules set
// or follow. Here: whether ad sounds are muted, which the audio front sets from the
// master volume. Main thread only.

#include "framework/events/EventAccessor.h"

namespace framework {

class AdsInterop {
 public:
  static bool muteSounds();
  // A different value is stored and raises OnMuteSoundsChanged; the same one does nothing.
  static void SetMuteSounds(bool mute);
  static EventAccessor<bool> OnMuteSoundsChanged();
};

}  // namespace framework
