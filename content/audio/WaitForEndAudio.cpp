/*
 * Polls a weakly held stream's source, so waiting does not keep the stream alive.
 */
#include "content/audio/WaitForEndAudio.h"

#include "content/audio/AudioStream.h"
#include "content/audio/AudioStreamContainer.h"
#include "engine/core/Time.h"

namespace content {

bool WaitForEndAudio::KeepWaiting() {
  auto s = stream.lock();
  if (!s || !s->src) return false;
  engine::AudioSource* source = s->src.Get();
  if (s->container && s->container->HandleTimeScale() && !source->IgnoreListenerPause()) {
    // Computed from the stream's own pitch, so scaling does not accumulate: 1.2 at time scale 0.5
    // gives 0.6.
    source->SetPitch(s->pitch_self * engine::Time::TimeScale());
  }
  return source->IsPlaying() || source->TimeSamples() != 0;
}

}  // namespace content
