/*
 * Forwards to the one AudioMixer; capturing starts and stops under the mixer's lock, while the two
 * output queries do not take that lock here.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

int AudioSettings::OutputSampleRate() { return AudioMixer::Get().SampleRate(); }
bool AudioSettings::NullDevice() { return AudioMixer::Get().NullDevice(); }

void AudioSettings::StartCapture() {
  auto& mixer = AudioMixer::Get();
  auto lock = mixer.Lock();
  mixer.StartCapture();
}

std::shared_ptr<AudioClip> AudioSettings::StopCapture() {
  auto& mixer = AudioMixer::Get();
  auto lock = mixer.Lock();
  return mixer.StopCapture();
}

}  // namespace engine
