#pragma once
// AudioMixer: the audio module's core. It mixes every playing source into stereo
// float frames, on the SDL audio device's thread when there is one, or, headless,
// on a null device that plays the frame's worth of real (unscaled) time each frame,
// so playback positions, clip ends and is-playing behave the same. Nobody hears the
// null device: unless the mix is captured it only moves the clips' playheads on,
// making no samples, and sound generators are not asked for theirs (their streams
// go on from where they were once the mix is captured again).
//
// Thread safety: one mutex guards every channel and the listener. The device thread
// holds it while it mixes; game code takes it (Lock) for each change or query.
// Removing a channel under the lock means the mixer never touches it again.
//
// The module starts on first use after Engine::Init and stops at shut-down.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Fills `samples` (interleaved, `channels` per frame) on the mixer thread, with the
// mixer locked: it must not call back into the audio module.
using AudioGenerator = std::function<void(std::span<float> samples, int channels, int sampleRate)>;

// A clip's read position in sample frames of the clip.
struct AudioPlayhead {
  std::shared_ptr<AudioClip> clip;
  double position = 0.0;
  float volumeScale = 1.0f;
};

// What one audio source has on the mixer. Fields are read and written under the lock.
struct AudioChannel {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool paused = false;
  bool ignoreListenerPause = false;
  bool ignoreListenerVolume = false;
  std::optional<AudioPlayhead> main;
  std::vector<AudioPlayhead> oneShots;
  AudioGenerator generator;
  bool generating = false;

  bool Playing() const { return !paused && (main || !oneShots.empty() || generating); }
};

class AudioMixer {
 public:
  static constexpr int kChannels = 2;

  // Starts the module when needed.
  static AudioMixer& Get();
  // Null when the module is not running (before first use, after shut-down).
  static AudioMixer* Current();

  std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(mutex_); }

  // Under the lock:
  void Add(std::shared_ptr<AudioChannel> channel);
  void Remove(const std::shared_ptr<AudioChannel>& channel);
  float listenerVolume = 1.0f;
  bool listenerPaused = false;

  int SampleRate() const { return sampleRate_; }
  bool NullDevice() const { return device_ == 0; }

  // Everything mixed from now on is also kept, until StopCapture answers it as a clip.
  void StartCapture();
  std::shared_ptr<AudioClip> StopCapture();

  // Mixes `frames` stereo frames into `out` and moves every playhead on; takes the lock.
  void Mix(float* out, int frames);

  ~AudioMixer();

 private:
  AudioMixer();
  void MixLocked(float* out, int frames);
  // Moves every playhead on by that many output frames as mixing would, making no sound.
  void AdvanceLocked(int frames);
  void AdvanceNullDevice();

  std::mutex mutex_;
  std::vector<std::shared_ptr<AudioChannel>> channels_;
  std::vector<float> scratch_;
  std::optional<std::vector<float>> capture_;
  std::uint32_t device_ = 0;
  int sampleRate_ = 48000;
  long long mixedFrames_ = 0;  // null device: frames mixed since start-up
  std::vector<float> nullBuffer_;
};

}  // namespace engine
