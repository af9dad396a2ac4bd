#pragma once
// AudioStream: one audio source in use by an audio group, idle or playing a single
// clip, a looping clip or a sequence of clips with pauses. The group keeps it in its
// elements: streams on the group's own object are reused when idle; a stream made
// for a caller's source leaves the group when it stops.
//
// Stopping raises OnStop once (each stop listener runs once); a sound that ends by
// itself first stops, then calls its OnComplete. Listener exceptions are logged and
// contained. Main thread only.

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/events/SafeEvent.h"

namespace engine {
class GameObject;
}

namespace content {

class AudioHandler;
class AudioSequenceStream;
class AudioStreamContainer;
class PlayingSound;

class AudioStream : public std::enable_shared_from_this<AudioStream> {
 public:
  static constexpr const char* kLoopListenerWarning =
      "You are trying to add a listener to the OnComplete event, while the sound is in the loop. Under these "
      "conditions, the event will never be triggered.\nYou can use the Onstop event that will be triggered when "
      "sound is interrupted.\nThe subscription will still be successful if you are confident that you are doing.";

  // A stream on the source, bound to the group's elements; the source does not start
  // playing on its own.
  static std::shared_ptr<AudioStream> Create(engine::AudioSource* source, AudioStreamContainer* group);

  engine::Ref<engine::AudioSource> src;
  AudioStreamContainer* container = nullptr;
  bool playing = false;
  bool paused = false;
  bool mute_self = false;
  float volume_self = 1.0f;
  float pitch_self = 1.0f;
  engine::Action<> OnComplete;
  framework::SafeEvent<> OnStop;
  std::shared_ptr<AudioSequenceStream> sequence_playing;
  engine::RoutineHandle sound_stop_monitor;
  engine::RoutineHandle smooth_volume_change_action;

  PlayingSound Play(const AudioHandler& handler, bool firstOnly);

  // volume_self = v; the source's volume = group volume x volume multiplier x v.
  void SetVolume(float v);
  // pitch_self = p; the source follows the time scale when the group asks for it and
  // the source does not ignore the listener's pause.
  void SetPitch(float p);
  // On a sequence: its repetitions. On a single clip: 0 or 1 plays once, below 0
  // loops; more cannot be set once playing (logged).
  void SetLoops(int repetitions);
  bool IsSequence() const { return static_cast<bool>(sequence_playing); }
  // The current clip's name, or "".
  std::string GetClipName() const;
  bool IsAttachedTo(const engine::GameObject* object) const;
  // Ordinal, ignoring case; with a sequence and the flag, any of its clips counts.
  bool IsPlayingClip(const std::string& name, bool searchInWholeSequence) const;
  // Seconds left: 0.1 when not playing; a sequence's full length; else the clip's.
  float GetTimeLeft() const;
  // Fades to the target (clamped to 0..1) over the duration, then calls back; a
  // duration of 0 or less sets it at once. A running fade stops first.
  void SetSmoothVolume(float duration, float target, engine::Action<> callback);
  // Fades out and stops; the fade never outlasts what is left of a clip that does not loop.
  void Stop(float fade_duration);
  // Stops at once: the source stops, the stream leaves a foreign source's group,
  // OnComplete is dropped and the stop listeners run once.
  void Stop();
  // Ends a sound that ended by itself: stop, then the kept OnComplete.
  void CompleteStream();
  void StartSoundStopMonitor();
  void KillSoundStopMonitor();
  // The per-clip play log: errors always, other lines when audio_controller_debug is on.
  void PlayLog(const std::string& message, bool error = false) const;

  // The group's own object carries the source (not a caller's source).
  bool OnGroupObject() const;
  explicit operator bool() const { return static_cast<bool>(src); }

 private:
  AudioStream() = default;
  static engine::Routine MonitorEnd(std::weak_ptr<AudioStream> weak);
  static engine::Routine VolumeFade(std::weak_ptr<AudioStream> weak, float target, float duration,
                                    engine::Action<> callback);
};

}  // namespace content
