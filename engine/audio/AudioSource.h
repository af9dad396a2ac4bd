#pragma once
// AudioSource: plays a clip, one-shot clips on top of it, or a synthesized stream,
// through the mixer. Positions run in real time (the time scale does not touch
// them), also on the headless null device.
//
// The listener's pause holds every source that does not ignore it (it still counts
// as playing); the listener's volume scales every source that does not ignore it.
// Disabling the component stops it.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  AudioSource();

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  // Changing the clip stops the source.
  void SetClip(std::shared_ptr<AudioClip> clip);

  // From the start, or from the time set while stopped. A source that is not active
  // and enabled logs a warning and stays silent.
  void Play();
  // Stops the clip, its one-shots and the stream; the time goes back to 0.
  void Stop();
  void Pause();
  void UnPause();
  // Playing and not paused (a pause of the listener does not count).
  bool IsPlaying() const;
  // Plays a clip once beside the main clip, with this source's settings times `volumeScale`.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  // Speed and pitch together: 2 plays an octave higher in half the time; negative
  // plays backwards.
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  bool IgnoreListenerPause() const { return ignoreListenerPause_; }
  void SetIgnoreListenerPause(bool ignore);
  bool IgnoreListenerVolume() const { return ignoreListenerVolume_; }
  void SetIgnoreListenerVolume(bool ignore);

  // The main clip's play position, in seconds and in sample frames of the clip.
  float Time() const;
  void SetTime(float seconds);
  int TimeSamples() const;
  void SetTimeSamples(int samples);

  // A synthesized stream (the engine sound) played instead of the clip while set:
  // Play starts it, Stop ends it; volume, mute and the listener apply as to a clip.
  void SetGenerator(AudioGenerator generator);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Applies `change` to the channel under the mixer's lock.
  template <typename F>
  void Edit(F&& change) const;
  void PushSettings();

  std::shared_ptr<AudioChannel> channel_;
  std::shared_ptr<AudioClip> clip_;
  bool hasGenerator_ = false;
  double startPosition_ = 0.0;  // where the next Play starts, in clip frames
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool ignoreListenerPause_ = false;
  bool ignoreListenerVolume_ = false;
};

}  // namespace engine
