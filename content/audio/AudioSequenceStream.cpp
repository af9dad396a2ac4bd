/*
 * Plays a list of clips on one stream through a coroutine that alternates a pause and a clip.
 * Start copies the request into a shared object and launches Run, which keeps only a weak pointer
 * while it waits, so dropping the object ends the routine at its next step. index and delayNow
 * hold the position across waits, and the end is reported through the stream's CompleteStream.
 */
#include "content/audio/AudioSequenceStream.h"

#include "content/audio/AudioHandler.h"
#include "content/audio/AudioStream.h"
#include "content/audio/WaitForEndAudio.h"
#include "framework/timing/RoutineHandler.h"

namespace content {

std::shared_ptr<AudioSequenceStream> AudioSequenceStream::Start(const std::shared_ptr<AudioStream>& stream,
                                                                const AudioHandler& handler) {
  auto sequence = std::make_shared<AudioSequenceStream>();
  sequence->stream = stream;
  sequence->clips = handler.audio_clips;
  sequence->intervals = handler.intervals;
  sequence->repeats = handler.repeats;
  sequence->delayNow = true;
  sequence->length = handler.CalculateFullLength();
  sequence->routine_ = framework::RoutineHandler::Start(Run(sequence));
  return sequence;
}

void AudioSequenceStream::StopRoutine() {
  framework::RoutineHandler::Stop(routine_);
  routine_ = {};
}

engine::Routine AudioSequenceStream::Run(std::weak_ptr<AudioSequenceStream> weak) {
  for (;;) {
    auto self = weak.lock();
    if (!self) co_return;
    auto s = self->stream.lock();
    if (!s || !s->src) co_return;
    const auto index = static_cast<std::size_t>(self->index);

    // The pause depends on intervals alone: with 2 clips and 3 intervals, a third pause follows
    // the last clip.
    if (self->delayNow && index < self->intervals.size()) {
      const float pause = self->intervals[index];
      self->delayNow = false;
      const bool realtime = s->src->IgnoreListenerPause();
      // Both owners are released before waiting; otherwise the suspended routine would keep a
      // dropped sequence or stream alive.
      self.reset();
      s.reset();
      if (realtime) {
        co_await engine::WaitForSecondsRealtime(pause);
      } else {
        co_await engine::WaitForSeconds(pause);
      }
      continue;
    }
    self->delayNow = false;

    if (index < self->clips.size()) {
      const auto& clip = self->clips[index];
      // The position moves on before the null check, so an empty slot is passed over once its
      // pause is done.
      self->delayNow = true;
      ++self->index;
      if (!clip) continue;
      s->src->SetClip(clip);
      s->src->Play();
      WaitForEndAudio wait(s);
      self.reset();
      s.reset();
      co_await wait;
      continue;
    }

    // Every clip played: once more while repetitions are left (a negative count never ends).
    if (static_cast<unsigned>(self->repeats) <= 1u) {
      self->routine_ = {};  // the stream's stop below must not stop this routine from inside
      self.reset();
      s->CompleteStream();
      co_return;
    }
    // A count of 3 goes 3, 2, 1 and gives three passes; a negative count stays as it is.
    if (self->repeats > 0) --self->repeats;
    self->Reset();
  }
}

}  // namespace content
