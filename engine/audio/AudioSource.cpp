/*
 * Turns component calls into edits of one AudioChannel that this source shares with the mixer. The
 * channel is registered in Awake and removed in OnDestroy; its fields are changed and read through
 * Edit, which holds the mixer's lock meanwhile. Settings are kept twice: the members answer the
 * getters, and PushSettings copies them to the channel. A position set while the channel has no
 * main playhead waits in startPosition_ for the next Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

// Runs `change` exactly once and before returning, so callers may capture locals by reference,
// move out of them, or carry a result back in them.
template <typename F>
void AudioSource::Edit(F&& change) const {
  // Without a running mixer (shut-down) no other thread sees the channel.
  if (AudioMixer* mixer = AudioMixer::Current()) {
    auto lock = mixer->Lock();
    change(*channel_);
  } else {
    change(*channel_);
  }
}

AudioSource::AudioSource() : channel_(std::make_shared<AudioChannel>()) {}

void AudioSource::Awake() {
  auto& mixer = AudioMixer::Get();
  auto lock = mixer.Lock();
  mixer.Add(channel_);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (AudioMixer* mixer = AudioMixer::Current()) {
    auto lock = mixer->Lock();
    mixer->Remove(channel_);
  }
}

// Copies all six settings under a single lock, so whoever holds that lock never sees a
// half-updated set.
void AudioSource::PushSettings() {
  Edit([this](AudioChannel& c) {
    c.volume = volume_;
    c.pitch = pitch_;
    c.loop = loop_;
    c.mute = mute_;
    c.ignoreListenerPause = ignoreListenerPause_;
    c.ignoreListenerVolume = ignoreListenerVolume_;
  });
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves playback running. Otherwise Stop comes first, because the
  // playhead and startPosition_ count frames of the old clip.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  if (!gameObject()->ActiveInHierarchy() || !Enabled()) {
    Debug::LogWarning(Str("AudioSource '", Name(), "': cannot play while disabled"));
    return;
  }
  auto start = startPosition_;
  // The start position is used up here, so another Play begins at frame 0. Replacing the main
  // playhead restarts the clip but leaves running one-shots alone.
  startPosition_ = 0.0;
  Edit([&](AudioChannel& c) {
    c.paused = false;
    if (hasGenerator_) {
      c.generating = true;
    } else if (clip_) {
      c.main = AudioPlayhead{clip_, start, 1.0f};
    }
  });
}

void AudioSource::Stop() {
  startPosition_ = 0.0;
  Edit([](AudioChannel& c) {
    c.main.reset();
    c.oneShots.clear();
    c.generating = false;
    c.paused = false;
  });
}

void AudioSource::Pause() {
  Edit([](AudioChannel& c) { c.paused = true; });
}

void AudioSource::UnPause() {
  Edit([](AudioChannel& c) { c.paused = false; });
}

bool AudioSource::IsPlaying() const {
  bool playing = false;
  Edit([&](AudioChannel& c) { playing = c.Playing(); });
  return playing;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning(Str("AudioSource '", Name(), "': PlayOneShot without a clip"));
    return;
  }
  if (!gameObject()->ActiveInHierarchy() || !Enabled()) {
    Debug::LogWarning(Str("AudioSource '", Name(), "': cannot play while disabled"));
    return;
  }
  // One-shots pile up in a list, so several can overlap. A negative scale becomes 0; there is no
  // upper limit.
  Edit([&](AudioChannel& c) { c.oneShots.push_back(AudioPlayhead{std::move(clip), 0.0, std::max(volumeScale, 0.0f)}); });
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  PushSettings();
}

void AudioSource::SetVolume(float volume) {
  // NaN and infinity keep the old volume, as clamp would let NaN through; 1.7 becomes 1.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
  PushSettings();
}

void AudioSource::SetPitch(float pitch) {
  if (!std::isfinite(pitch)) {
    Debug::LogWarning(Str("AudioSource '", Name(), "': pitch must be a number"));
    return;
  }
  pitch_ = pitch;
  PushSettings();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  PushSettings();
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
  ignoreListenerPause_ = ignore;
  PushSettings();
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
  ignoreListenerVolume_ = ignore;
  PushSettings();
}

float AudioSource::Time() const {
  if (!clip_) return 0.0f;
  return static_cast<float>(TimeSamples()) / static_cast<float>(clip_->Frequency());
}

int AudioSource::TimeSamples() const {
  double position = startPosition_;
  Edit([&](AudioChannel& c) {
    if (c.main) position = c.main->position;
  });
  return static_cast<int>(position);
}

void AudioSource::SetTime(float seconds) {
  if (!clip_ || !std::isfinite(seconds)) return;
  SetTimeSamples(static_cast<int>(std::lround(seconds * static_cast<float>(clip_->Frequency()))));
}

void AudioSource::SetTimeSamples(int samples) {
  if (!clip_) return;
  // A clip of 100 frames allows 0 to 99. The inner max keeps the upper bound at 0 for an empty
  // clip, since clamp needs ordered bounds.
  double position = std::clamp(samples, 0, std::max(clip_->Samples() - 1, 0));
  bool playing = false;
  Edit([&](AudioChannel& c) {
    if (c.main) {
      c.main->position = position;
      playing = true;
    }
  });
  if (!playing) startPosition_ = position;
}

void AudioSource::SetGenerator(AudioGenerator generator) {
  // Must be read before the generator is moved into the channel below.
  hasGenerator_ = static_cast<bool>(generator);
  Edit([&](AudioChannel& c) {
    c.generator = std::move(generator);
    if (!hasGenerator_) c.generating = false;
  });
}

}  // namespace engine
