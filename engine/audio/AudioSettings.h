#pragma once
// AudioSettings: the output the mixer plays into, and capturing it for tests.

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSettings {
 public:
  // Frames per second of the output (48000 unless the sound device asks otherwise).
  static int OutputSampleRate();
  // True while no sound device plays (headless runs, or none could be opened).
  static bool NullDevice();
  // From StartCapture on, everything the mixer outputs is also kept; StopCapture
  // answers it as a stereo clip (which AudioClip::SaveWav writes out).
  static void StartCapture();
  static std::shared_ptr<AudioClip> StopCapture();
};

}  // namespace engine
