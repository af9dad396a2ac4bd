#pragma once
// AudioHandler: a request to play sound clips in an audio group, built fluently and
// then started:
//
//   AudioControllerBase::Play("Coin").Group(AudioGroupSettings::FX).Start();
//   AudioControllerBase::Play({"Countdown 3", "||0.5", "Countdown 2"}).Group(1).Start();
//
// One clip without intervals plays as a single clip (looping when `loop` is set);
// several clips, or intervals, play as a sequence: the interval at index n is the
// pause before clip n, and one at the clip count is a pause after the last clip.
// Components may also carry a handler with their settings. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "content/audio/PlayingSound.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Action.h"

namespace engine {
class AudioSource;
}

namespace content {

class AudioHandler {
 public:
  AudioHandler();
  explicit AudioHandler(std::vector<std::shared_ptr<engine::AudioClip>> clips);

  bool loop = false;
  float volume = 1.0f;
  int stream_group_id = 0;
  bool duplicates_allowed = true;  // false: reuse the sound when the clip already plays in the group
  bool ignore_pause = false;       // keep playing while the listener is paused
  bool managed_call_stop = true;   // watch a single clip's end and complete the stream
  int repeats = 0;                 // sequence repetitions; below 0 for ever
  float pitch = 1.0f;
  float start_time = 0.0f;         // seconds into a single clip
  std::vector<float> intervals;
  engine::Action<> complete_action;
  engine::Action<> stop_action;
  std::vector<std::shared_ptr<engine::AudioClip>> audio_clips;
  PlayingSound playingSound;

  // Setters, refused ("Can't be changed ... after start") once the sound plays.
  AudioHandler& Group(int group);
  AudioHandler& IgnorePause(bool ignore);
  AudioHandler& Intervals(std::vector<float> pauses);
  bool Loop() const { return loop; }

  // Starts the sound on a free source of its group; with a source, on that source
  // (which then follows the group's volume and mute while it plays). Always answers a
  // handle: PlayingSound::Empty when nothing plays.
  PlayingSound Start();
  PlayingSound Start(engine::AudioSource* source);

  // The handle of this request plays.
  bool isSoundStarted() const;
  // Seconds the whole request lasts: 0.1, plus each clip's length over |pitch| with
  // its pause before it and a frame, plus the pauses left at the end; the trailing
  // pause is not counted.
  float CalculateFullLength() const;
  // The reminder about a request never started is an editor's; nothing in the game.
  void DisableWarning() {}

 private:
  bool Refused(const char* setting) const;
};

}  // namespace content
