/*
 * Mixes clips and generated sound into one stereo stream, driven in one of two ways. With a sound
 * device, SDL's thread calls DeviceCallback, which goes through Mix to MixLocked. Without one, a
 * frame hook calls AdvanceNullDevice, which moves playheads by the real time passed and mixes only
 * during a capture. The channels, listener settings and capture are shared between these paths,
 * and both do their work on them under the mutex.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int kNullDeviceOrder = -400;  // input phase, after the input latch

std::unique_ptr<AudioMixer>& Slot() {
  static std::unique_ptr<AudioMixer> mixer;
  return mixer;
}

void DeviceCallback(void* mixer, Uint8* stream, int bytes) {
  // A stereo float frame takes 8 bytes, so 8192 bytes ask for 1024 frames.
  auto frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
  static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames);
}

float Lerp(float a, float b, double t) { return a + (b - a) * static_cast<float>(t); }

// fmod keeps the sign of its first argument, hence the correction for backward play: with length
// 10, 23 wraps to 3 and -3 to 7. The length must not be 0.
double Wrap(double position, double length) {
  position = std::fmod(position, length);
  return position < 0.0 ? position + length : position;
}

// Adds one playhead's samples, resampled by pitch, to `out`; false when the clip ended.
bool MixPlayhead(AudioPlayhead& head, float* out, int frames, float gain, float pitch, bool loop, int outputRate) {
  const auto& data = head.clip->Data();
  const int length = head.clip->Samples();
  const int channels = head.clip->Channels();
  if (length == 0) return false;
  // Clip frames per output frame: a 44100 Hz clip at pitch 1 on 48000 Hz output moves 0.91875 each
  // time. A negative pitch reads backwards.
  const double step = static_cast<double>(pitch) * head.clip->Frequency() / outputRate;
  double position = head.position;
  for (int i = 0; i < frames; ++i) {
    if (position >= length || position < 0.0) {
      // A finished clip adds nothing to the rest of the block, so other sounds already in `out`
      // stay as they are.
      if (!loop) break;
      position = Wrap(position, length);
    }
    int i0 = static_cast<int>(position);
    // The right-hand neighbour for interpolation. Past the last frame a loop blends into frame 0
    // for a seamless join, while a one-time clip repeats its last frame.
    int i1 = i0 + 1 < length ? i0 + 1 : (loop ? 0 : i0);
    double t = position - i0;
    float left = Lerp(data[static_cast<std::size_t>(i0 * channels)], data[static_cast<std::size_t>(i1 * channels)], t);
    float right = channels == 2 ? Lerp(data[static_cast<std::size_t>(i0 * 2 + 1)], data[static_cast<std::size_t>(i1 * 2 + 1)], t)
                                : left;
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    position += step;
  }
  if (loop) {
    head.position = Wrap(position, length);
    return true;
  }
  head.position = position;
  return position < length && position >= 0.0;
}

// Moves a playhead on as MixPlayhead does, without its samples; false when the clip ended.
bool AdvancePlayhead(AudioPlayhead& head, int frames, float pitch, bool loop, int outputRate) {
  const int length = head.clip->Samples();
  if (length == 0) return false;
  const double step = static_cast<double>(pitch) * head.clip->Frequency() / outputRate;
  // Takes the whole block in one step: 800 output frames at 0.91875 move 735 clip frames. The end
  // test must match MixPlayhead's, so clips end alike with or without sound.
  const double position = head.position + step * frames;
  if (loop) {
    head.position = Wrap(position, length);
    return true;
  }
  head.position = position;
  return position < length && position >= 0.0;
}

}  // namespace

AudioMixer& AudioMixer::Get() {
  auto& mixer = Slot();
  if (!mixer) {
    mixer.reset(new AudioMixer());
    // Registered once per instance; resetting the slot destroys the mixer and makes Current()
    // answer null again.
    Engine::AddShutdownHook([] { Slot().reset(); });
  }
  return *mixer;
}

AudioMixer* AudioMixer::Current() { return Slot().get(); }

AudioMixer::AudioMixer() {
  if (!Engine::Config().headless) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Debug::LogWarning(Str("Audio: no sound device, playing silently: ", SDL_GetError()));
    } else {
      SDL_AudioSpec want{};
      want.freq = sampleRate_;
      want.format = AUDIO_F32SYS;
      want.channels = kChannels;
      want.samples = 1024;
      want.callback = DeviceCallback;
      want.userdata = this;
      SDL_AudioSpec have{};
      // Only the rate and block size may differ from the request. SDL converts the rest, so the
      // callback can count on stereo floats.
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                    SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
      if (device_ == 0) {
        Debug::LogWarning(Str("Audio: cannot open the sound device, playing silently: ", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      } else {
        // The device opens paused. The real rate has to be stored before unpausing, because the
        // callback starts then and computes its steps from it.
        sampleRate_ = have.freq;
        SDL_PauseAudioDevice(device_, 0);
      }
    }
  }
  if (device_ == 0) {
    // Starts the count at the present clock, so time before the mixer existed is not played: at
    // 2.5 s and 48000 Hz it begins at 120000.
    mixedFrames_ = std::llround(Time::RealtimeSinceStartup() * sampleRate_);
    Engine::AddFrameHook(FramePhase::Input, [this] { AdvanceNullDevice(); }, kNullDeviceOrder);
  }
}

AudioMixer::~AudioMixer() {
  // Closing the device here, before the members are destroyed, keeps the callback from using freed
  // channels or a dead mutex.
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioMixer::Add(std::shared_ptr<AudioChannel> channel) { channels_.push_back(std::move(channel)); }

void AudioMixer::Remove(const std::shared_ptr<AudioChannel>& channel) { std::erase(channels_, channel); }

// Starting again during a capture discards what was kept so far.
void AudioMixer::StartCapture() { capture_.emplace(); }

std::shared_ptr<AudioClip> AudioMixer::StopCapture() {
  std::vector<float> samples;
  // With no capture running, the result is an empty clip rather than null.
  if (capture_) samples = std::move(*capture_);
  capture_.reset();
  return AudioClip::Create("Capture", kChannels, sampleRate_, std::move(samples));
}

// The locking is kept apart from MixLocked because AdvanceNullDevice already holds the mutex,
// which cannot be locked twice by one thread.
void AudioMixer::Mix(float* out, int frames) {
  auto lock = Lock();
  MixLocked(out, frames);
}

void AudioMixer::MixLocked(float* out, int frames) {
  const auto samples = static_cast<std::size_t>(frames) * kChannels;
  // Each sound is added on top of `out`, so it has to start as silence.
  std::fill(out, out + samples, 0.0f);
  for (auto& channel : channels_) {
    auto& c = *channel;
    // A skipped channel keeps its playheads, so it resumes where it stopped.
    if (c.paused || (listenerPaused && !c.ignoreListenerPause)) continue;
    // Mute only sets the gain to 0: clips still move on and can end, and generators still run.
    float gain = c.mute ? 0.0f : c.volume * (c.ignoreListenerVolume ? 1.0f : listenerVolume);
    if (c.main && !MixPlayhead(*c.main, out, frames, gain, c.pitch, c.loop, sampleRate_)) c.main.reset();
    // One-shots share the channel's pitch but never loop, whatever the channel's own setting.
    std::erase_if(c.oneShots, [&](AudioPlayhead& head) {
      return !MixPlayhead(head, out, frames, gain * head.volumeScale, c.pitch, false, sampleRate_);
    });
    if (!c.generating || !c.generator) continue;
    // The generator gets a zeroed buffer of its own, so samples it leaves unset are silent, gain
    // can be applied afterwards, and a block cut short by an exception is dropped whole.
    scratch_.assign(samples, 0.0f);
    // An exception must not escape into SDL's C callback. Clearing `generating` keeps a failing
    // generator from being called again for the next block.
    try {
      c.generator(std::span<float>(scratch_), kChannels, sampleRate_);
    } catch (const std::exception& e) {
      Debug::LogError(Str("Audio: a sound generator failed and stops: ", e.what()));
      c.generating = false;
      continue;
    } catch (...) {
      Debug::LogError("Audio: a sound generator failed and stops");
      c.generating = false;
      continue;
    }
    for (std::size_t i = 0; i < samples; ++i) out[i] += scratch_[i] * gain;
  }
  // Taken after all channels are added, so a capture holds the final mix with volumes applied.
  if (capture_) capture_->insert(capture_->end(), out, out + samples);
}

void AudioMixer::AdvanceLocked(int frames) {
  for (auto& channel : channels_) {
    auto& c = *channel;
    // The same pause test as in MixLocked; the two must agree, or playback positions would depend
    // on whether a capture runs.
    if (c.paused || (listenerPaused && !c.ignoreListenerPause)) continue;
    if (c.main && !AdvancePlayhead(*c.main, frames, c.pitch, c.loop, sampleRate_)) c.main.reset();
    std::erase_if(c.oneShots, [&](AudioPlayhead& head) { return !AdvancePlayhead(head, frames, c.pitch, false, sampleRate_); });
  }
}

void AudioMixer::AdvanceNullDevice() {
  // Rounded from the real clock, so a second of frames mixes exactly a second of sound.
  long long target = std::llround(Time::RealtimeSinceStartup() * sampleRate_);
  // Differences of rounded totals do not drift: at 144 frames a second and 48000 Hz, the targets
  // 333, 667 and 1000 give 333, 334 and 333 frames. A clock that has not moved on gives 0.
  auto frames = static_cast<int>(std::max(0LL, target - mixedFrames_));
  mixedFrames_ = target;
  if (frames == 0) return;
  auto lock = Lock();
  // Nobody hears the null device: the sound is made only when the mix is kept.
  if (!capture_) {
    AdvanceLocked(frames);
    return;
  }
  nullBuffer_.resize(static_cast<std::size_t>(frames) * kChannels);
  // The buffer itself is not played; mixing into it is what fills the capture.
  MixLocked(nullBuffer_.data(), frames);
}

}  // namespace engine
