#pragma once
// Library-wide settings of the tweening module (Tweens::Init). The defaults: safe
// mode on, warnings and errors logged, ease OutQuad and the scaled game clock for
// tweens that name neither, Linear for sequences.

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

enum class TweenLogLevel : int {
  ErrorsOnly = 0,  // exceptions thrown by callbacks, getters and setters
  Default = 1,     // and warnings about misuse (adding to a started sequence...)
  Verbose = 2,     // and notes such as a tween killed because its target was destroyed
};

struct TweenSettings {
  // A tween whose target is destroyed is killed (without callbacks) before it
  // touches the target again. Off: the caller guarantees the target outlives it.
  bool safeMode = true;
  TweenLogLevel logLevel = TweenLogLevel::Default;
  Ease defaultEase = Ease::OutQuad;
  TweenClock defaultClock = TweenClock::Scaled;
};

}  // namespace engine
