/*
 * Forwards a caller's settings to a started stream through a Handle held by shared pointer. The
 * constructor hangs a listener on the stream's stop, which empties the Handle for every copy at
 * once. Volume, Pitch, Loops and Stop go through Access, which yields null from then on, so they
 * fall through without effect. OnComplete and OnStop look at the stream directly instead: a
 * listener that comes too late is queued rather than lost.
 */
#include "content/audio/PlayingSound.h"

#include "content/audio/AudioControllerBase.h"
#include "content/audio/AudioSequenceStream.h"
#include "content/audio/AudioStream.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/timing/NextFrameCall.h"

namespace content {

struct PlayingSound::Handle {
  std::shared_ptr<AudioStream> stream;
  engine::Action<> disposeOnStop;
  // Set by Empty() alone; it keeps Access from logging for a sound that never started.
  bool empty = false;
  bool allowWarnings = true;
};

PlayingSound PlayingSound::Empty() {
  auto handle = std::make_shared<Handle>();
  handle->empty = true;
  return PlayingSound(std::move(handle));
}

// Unlike Empty(), this leaves empty false, so a setter called on it logs the message.
PlayingSound::PlayingSound() : handle_(std::make_shared<Handle>()) {}

PlayingSound::PlayingSound(const std::shared_ptr<AudioStream>& stream) : handle_(std::make_shared<Handle>()) {
  if (!stream || !stream->playing) return;
  handle_->stream = stream;
  // Weak, because the handle stores this action and also owns the stream whose OnStop holds a
  // copy. A strong pointer would close a cycle and keep both alive.
  std::weak_ptr<Handle> weak = handle_;
  handle_->disposeOnStop = engine::Action<>([weak] {
    if (auto h = weak.lock()) h->stream.reset();
  });
  stream->OnStop += handle_->disposeOnStop;
}

bool PlayingSound::HasStream() const { return handle_->stream != nullptr; }
const std::shared_ptr<AudioStream>& PlayingSound::Stream() const { return handle_->stream; }
bool PlayingSound::IsPlaying() const { return handle_->stream && handle_->stream->playing; }
bool PlayingSound::IsSequence() const { return handle_->stream && handle_->stream->IsSequence(); }

AudioStream* PlayingSound::Access() const {
  if (handle_->stream) return handle_->stream.get();
  if (!handle_->empty) {
    framework::WYNDebugExtensions::Log(framework::WYNDebug::Audio,
                                       "Can not access the stream because it is already completed!");
  }
  return nullptr;
}

const PlayingSound& PlayingSound::Volume(float volume) const {
  if (AudioStream* s = Access()) s->SetVolume(volume < 0.0f ? 1.0f : volume);
  return *this;
}

const PlayingSound& PlayingSound::Pitch(float pitch) const {
  if (AudioStream* s = Access()) s->SetPitch(pitch);
  return *this;
}

const PlayingSound& PlayingSound::Loops(int repetitions) const {
  if (AudioStream* s = Access()) s->SetLoops(repetitions);
  return *this;
}

const PlayingSound& PlayingSound::Loop(bool loop) const { return Loops(loop ? -1 : 0); }

int PlayingSound::Loops() const {
  const auto& s = handle_->stream;
  if (!s) return 0;
  // A sequence has its own count, so it is asked first; the source's flag can only tell -1 from 0.
  if (s->sequence_playing) return s->sequence_playing->repeats;
  return s->src && s->src->Loop() ? -1 : 0;
}

const PlayingSound& PlayingSound::OnComplete(engine::Action<> action) const {
  if (!handle_->stream) {
    if (action) framework::NextFrameCall::Add(std::move(action));
    return *this;
  }
  // A looping sound never completes; the editor warns about it (kLoopListenerWarning).
  AudioStream& s = *handle_->stream;
  if (!s.OnComplete) {
    s.OnComplete = std::move(action);
  } else if (action) {
    // The earlier action is copied before the slot is overwritten, so the new one calls it and not
    // itself. Listeners run in the order they were added.
    engine::Action<> first = s.OnComplete;
    s.OnComplete = engine::Action<>([first, action] {
      first();
      action();
    });
  }
  return *this;
}

const PlayingSound& PlayingSound::OnStop(engine::Action<> action) const {
  if (!handle_->stream) {
    if (action) framework::NextFrameCall::Add(std::move(action));
    return *this;
  }
  handle_->stream->OnStop += std::move(action);
  return *this;
}

void PlayingSound::Stop() const {
  if (AudioStream* s = Access()) s->Stop();
}

void PlayingSound::Dispose() const {
  // Unsubscribing needs the stream, so it comes before the reset. Copies of this object lose the
  // stream too.
  if (handle_->stream) handle_->stream->OnStop -= handle_->disposeOnStop;
  handle_->stream.reset();
}

bool PlayingSound::KeepWaiting() const {
  if (handle_->stream) return true;
  return !AudioControllerBase::IsValidPlay();
}

// The lambda owns a copy sharing the handle, so once the body has begun, the wait does not depend
// on the object Wait was called on.
engine::Routine PlayingSound::Wait() const {
  PlayingSound self = *this;
  co_await engine::WaitWhile([self] { return self.KeepWaiting(); });
}

bool operator==(const PlayingSound& a, const PlayingSound& b) { return a.handle_->stream == b.handle_->stream; }

}  // namespace content
