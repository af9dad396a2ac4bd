#pragma once
// AudioListener: the ears of the scene (a component, usually on the main camera) and
// the global volume and pause of everything heard. Sources can ignore either (see
// AudioSource). Both reset at engine start-up.

#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  // 1 by default; 0 silences; negative values count as 0.
  static float Volume();
  static void SetVolume(float volume);
  static bool Pause();
  static void SetPause(bool paused);
};

}  // namespace engine
