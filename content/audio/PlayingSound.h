#pragma once
// PlayingSound: the handle of a started sound. Through it the caller changes the
// sound's volume, pitch and repetitions, stops it and listens for its end. Copies
// share one handle; the handle forgets its stream once the stream stops, after which
// every setter only writes "Can not access the stream because it is already
// completed!" on the Audio channel (silently for Empty).
//
// Waiting on a handle (Wait) lasts while it has a stream and, after that, while
// play is refused (a scene is loading): it ends when the sound has stopped and play
// is possible again. Main thread only.

#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Routine.h"

namespace content {

class AudioStream;

class PlayingSound {
 public:
  // A handle without a stream, as failed requests answer.
  static PlayingSound Empty();

  // A handle on the stream: kept only while the stream plays, and forgotten when it stops.
  explicit PlayingSound(const std::shared_ptr<AudioStream>& stream);
  PlayingSound();

  bool IsPlaying() const;
  bool IsSequence() const;
  bool HasStream() const;
  const std::shared_ptr<AudioStream>& Stream() const;

  // The stream's volume; a negative value means 1.
  const PlayingSound& Volume(float volume) const;
  const PlayingSound& Pitch(float pitch) const;
  // Repetitions: see AudioStream::SetLoops.
  const PlayingSound& Loops(int repetitions) const;
  // Loops(-1) when true, Loops(0) when false.
  const PlayingSound& Loop(bool loop) const;
  // The sequence's repetitions, -1 for a looping single clip, else 0.
  int Loops() const;
  // Called once when the sound ends by itself; without a stream, in the next frame.
  const PlayingSound& OnComplete(engine::Action<> action) const;
  // Called once when the sound stops for any reason; without a stream, in the next frame.
  const PlayingSound& OnStop(engine::Action<> action) const;
  // Stops the sound at once.
  void Stop() const;
  // Forgets the stream (and stops listening for its stop).
  void Dispose() const;

  // True while the wait on this handle goes on (see above).
  bool KeepWaiting() const;
  engine::Routine Wait() const;

  // Equal when neither has a stream, or both have the same one.
  friend bool operator==(const PlayingSound& a, const PlayingSound& b);

 private:
  struct Handle;
  explicit PlayingSound(std::shared_ptr<Handle> handle) : handle_(std::move(handle)) {}
  // The stream for a setter; null (with the message) when there is none.
  AudioStream* Access() const;

  std::shared_ptr<Handle> handle_;
};

}  // namespace content
