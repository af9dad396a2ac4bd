/*
 * Reads and sets the listener's volume and pause, which live in the mixer and are touched under
 * its lock; even a query starts the mixer if needed.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {

float AudioListener::Volume() {
  auto& mixer = AudioMixer::Get();
  auto lock = mixer.Lock();
  return mixer.listenerVolume;
}

void AudioListener::SetVolume(float volume) {
  auto& mixer = AudioMixer::Get();
  auto lock = mixer.Lock();
  // NaN and infinity leave the old volume in place.
  if (std::isfinite(volume)) mixer.listenerVolume = std::max(volume, 0.0f);
}

bool AudioListener::Pause() {
  auto& mixer = AudioMixer::Get();
  auto lock = mixer.Lock();
  return mixer.listenerPaused;
}

void AudioListener::SetPause(bool paused) {
  auto& mixer = AudioMixer::Get();
  auto lock = mixer.Lock();
  mixer.listenerPaused = paused;
}

}  // namespace engine
