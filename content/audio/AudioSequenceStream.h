#pragma once
// AudioSequenceStream: plays a request's clips one after the other on one stream,
// with the pauses before them, as a routine on the persistent routine agent. After the
// last clip it starts over while repetitions are left (a negative count never ends),
// then completes the stream. Pauses run in real time when the source ignores the
// listener's pause, else in game time.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"

namespace content {

class AudioHandler;
class AudioStream;

class AudioSequenceStream {
 public:
  // Takes the request's clips, intervals and repetitions and starts playing.
  static std::shared_ptr<AudioSequenceStream> Start(const std::shared_ptr<AudioStream>& stream,
                                                    const AudioHandler& handler);

  std::weak_ptr<AudioStream> stream;
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  std::vector<float> intervals;
  float length = 0.0f;  // the request's full length
  int repeats = 0;
  int index = 0;
  bool delayNow = true;

  void Reset() {
    index = 0;
    delayNow = true;
  }
  void StopRoutine();

 private:
  static engine::Routine Run(std::weak_ptr<AudioSequenceStream> self);
  engine::RoutineHandle routine_;
};

}  // namespace content
