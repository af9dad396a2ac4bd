/*
 * Drives one audio source from Play to Stop and keeps the stream's own state beside it. Play sets
 * up the source and then either starts a single clip, with a monitor routine that notices its end,
 * or hands the clips to an AudioSequenceStream. Both natural endings go through CompleteStream,
 * which calls Stop, the one place that cancels the routines, clears the state and raises OnStop.
 * Routines hold the stream weakly, and each clears its own handle before calling code that may
 * reach Stop, so that it is not stopped from inside.
 */
#include "content/audio/AudioStream.h"

#include <algorithm>
#include <cmath>

#include "content/audio/AudioHandler.h"
#include "content/audio/AudioSequenceStream.h"
#include "content/audio/AudioStreamContainer.h"
#include "content/audio/PlayingSound.h"
#include "content/audio/WaitForEndAudio.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/settings/WYNSettings.h"
#include "framework/timing/RoutineHandler.h"
#include "framework/utils/Utils.h"

namespace content {
namespace {

// The sizes are compared first because std::equal reads as many bytes from b as a has. The
// unsigned char parameters keep tolower defined for bytes above 127.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace

std::shared_ptr<AudioStream> AudioStream::Create(engine::AudioSource* source, AudioStreamContainer* group) {
  // The constructor is private, so make_shared cannot reach it.
  std::shared_ptr<AudioStream> stream(new AudioStream());
  stream->src = source;
  stream->container = group;
  if (source) source->Stop();
  if (group) group->elements.push_back(stream);
  return stream;
}

bool AudioStream::OnGroupObject() const {
  return src && container && container->src_parent && src->gameObject() == container->src_parent.Get();
}

// Expects at least one clip when firstOnly is set, since front() is taken unchecked. The listeners
// of the previous sound are replaced, not added to.
PlayingSound AudioStream::Play(const AudioHandler& handler, bool firstOnly) {
  if (!src) {
    framework::WYNDebugExtensions::Error(framework::WYNDebug::Audio, "Play is called on null AudioSource");
    return PlayingSound::Empty();
  }
  OnComplete = handler.complete_action;
  OnStop.Clear();
  OnStop += handler.stop_action;

  engine::AudioSource* source = src.Get();
  // Must come before SetPitch, which reads this flag to decide whether the time scale applies.
  source->SetIgnoreListenerPause(handler.ignore_pause);
  SetPitch(handler.pitch);
  source->SetMute(container && container->IsMuted());
  playing = true;
  paused = false;
  mute_self = false;
  SetVolume(handler.volume);

  if (firstOnly) {
    const auto& clip = handler.audio_clips.front();
    source->SetLoop(handler.loop);
    source->SetClip(clip);
    float position = 0.0f;
    // A start time beyond the clip wraps around: 7.5 s into a 3 s clip starts at 1.5 s. The length
    // check keeps fmod from dividing by zero.
    if (handler.start_time > 0.0f && clip && clip->Length() > 0.0f) position = std::fmod(handler.start_time, clip->Length());
    source->SetTime(position);
    source->Play();
    // Without the monitor nothing here notices the clip's end, so playing stays true until Stop is
    // called.
    if (!handler.loop && handler.managed_call_stop) StartSoundStopMonitor();
    PlayLog("Play");
  } else {
    // A looping source would never finish its first clip, and the sequence waits for that end
    // before moving on.
    source->SetLoop(false);
    source->SetTime(0.0f);
    if (framework::WYNDebugExtensions::IsEnabled(framework::WYNDebug::Audio)) {
      std::string list;
      for (const auto& clip : handler.audio_clips) list += (list.empty() ? "" : ", ") + (clip ? clip->Name() : "null");
      framework::WYNDebugExtensions::Log(framework::WYNDebug::Audio, "Playing sequence " + list);
    }
    sequence_playing = AudioSequenceStream::Start(shared_from_this(), handler);
  }
  return PlayingSound(shared_from_this());
}

void AudioStream::SetVolume(float v) {
  // The stream's own volume is kept without the group's share, so fades and later calls start from
  // the unscaled value.
  volume_self = v;
  if (!src) return;
  const float group = container ? container->VolumeMultiplierForStreams() : 1.0f;
  src->SetVolume(group * v);
}

void AudioStream::SetPitch(float p) {
  pitch_self = p;
  if (!src) return;
  const bool followTime = container && container->HandleTimeScale() && !src->IgnoreListenerPause();
  // The time scale is sampled at this call: pitch 1.2 at scale 0.5 gives 0.6, and a later scale
  // change needs another call.
  src->SetPitch(followTime ? p * engine::Time::TimeScale() : p);
}

void AudioStream::SetLoops(int repetitions) {
  if (sequence_playing) {
    if (src) src->SetLoop(false);
    // Run reads the count after the last clip, so it includes the pass now playing: 2 means this
    // pass and one more.
    sequence_playing->repeats = repetitions;
    return;
  }
  if (!src) return;
  if (repetitions == 0 || repetitions == 1) {
    src->SetLoop(false);
    StartSoundStopMonitor();
  } else if (repetitions > 1) {
    src->SetLoop(false);
    PlayLog("Set repetitions not supported for started single play. Try set number of repetitions before Start "
            "playback.",
            true);
  } else {
    src->SetLoop(true);
    // A looping clip does not end by itself, so there is no end to wait for.
    KillSoundStopMonitor();
  }
}

std::string AudioStream::GetClipName() const {
  if (!src || !src->Clip()) return "";
  return src->Clip()->Name();
}

bool AudioStream::IsAttachedTo(const engine::GameObject* object) const {
  return src && object && src->gameObject() == object;
}

bool AudioStream::IsPlayingClip(const std::string& name, bool searchInWholeSequence) const {
  if (!playing) return false;
  if (sequence_playing && searchInWholeSequence) {
    return std::any_of(sequence_playing->clips.begin(), sequence_playing->clips.end(),
                       [&](const auto& clip) { return clip && SameName(clip->Name(), name); });
  }
  return SameName(GetClipName(), name);
}

float AudioStream::GetTimeLeft() const {
  if (!playing) return 0.1f;
  if (sequence_playing) return sequence_playing->length;
  if (!src || !src->Clip() || pitch_self == 0.0f) return 0.1f;
  return src->Clip()->Length() / pitch_self - src->Time();
}

void AudioStream::SetSmoothVolume(float duration, float target, engine::Action<> callback) {
  // The callback of a fade cut short here is dropped without being called.
  framework::RoutineHandler::Stop(smooth_volume_change_action);
  smooth_volume_change_action = {};
  if (duration > 0.0f) {
    smooth_volume_change_action =
        framework::RoutineHandler::Start(VolumeFade(weak_from_this(), engine::Mathf::Clamp01(target), duration, std::move(callback)));
    return;
  }
  SetVolume(target);
  if (callback) callback();
}

// Moves the volume at a constant speed, fixed when the routine first runs: from 0.8 to 0.2 over 3
// s is 0.2 per second. The caller guarantees a duration above 0. A volume already at the target
// calls back without waiting a frame.
engine::Routine AudioStream::VolumeFade(std::weak_ptr<AudioStream> weak, float target, float duration,
                                        engine::Action<> callback) {
  float multiplier = 0.0f;
  if (auto self = weak.lock()) multiplier = std::fabs(self->volume_self - target) / duration;
  for (;;) {
    auto self = weak.lock();
    if (!self) co_return;
    // Exact comparison works because MoveTowards lands on the target instead of stepping past it.
    if (self->volume_self == target) {
      // Cleared before the callback, which may call Stop or start a new fade; both stop whatever
      // routine this handle names.
      self->smooth_volume_change_action = {};
      if (callback) callback();
      co_return;
    }
    const bool realtime = self->src && self->src->IgnoreListenerPause();
    // Sources that ignore the listener's pause fade in unscaled time, so their fade still advances
    // at time scale 0.
    const float dt = realtime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    self->SetVolume(engine::Mathf::MoveTowards(self->volume_self, target, dt * multiplier));
    self.reset();
    co_await engine::NextFrame{};
  }
}

void AudioStream::Stop(float fade_duration) {
  if (!src) {
    Stop();
    return;
  }
  if (!src->Loop()) fade_duration = std::min(fade_duration, GetTimeLeft());
  // Weak, so that a pending fade does not keep the stream alive.
  std::weak_ptr<AudioStream> weak = weak_from_this();
  SetSmoothVolume(fade_duration, 0.0f, engine::Action<>([weak] {
                    if (auto self = weak.lock()) self->Stop();
                  }));
}

void AudioStream::Stop() {
  if (!playing) return;
  auto keep = shared_from_this();  // the group may drop its last reference below
  framework::RoutineHandler::Stop(smooth_volume_change_action);
  smooth_volume_change_action = {};
  if (sequence_playing) {
    sequence_playing->StopRoutine();
    sequence_playing.reset();
  }
  // Worked out once, before the state changes. A stream whose source is gone counts as not pooled
  // and leaves the group too, so callers looping over elements must loop over a copy.
  const bool pooled = OnGroupObject();
  if (container && !pooled) std::erase(container->elements, keep);
  KillSoundStopMonitor();
  // Reset before the listeners run, so a Stop called from one of them returns at once.
  playing = false;
  paused = false;
  if (src) {
    PlayLog("Stopped");
    src->Stop();
    // A pooled source lets go of its clip; a caller's source keeps the clip it was set up with.
    if (pooled) src->SetClip(nullptr);
  } else {
    framework::WYNDebugExtensions::Log(framework::WYNDebug::Audio, "Stop is called on null AudioSource");
  }
  OnComplete = {};
  OnStop.InvokeAndClear();
}

// Stop listeners run before OnComplete, and by then the stream is idle again. If it was already
// stopped, neither is called.
void AudioStream::CompleteStream() {
  if (!playing) return;
  auto keep = shared_from_this();
  // Copied because Stop empties OnComplete.
  engine::Action<> complete = OnComplete;
  // Logged before Stop, which takes the clip, and with it the name, off a pooled source.
  PlayLog("Completed");
  Stop();
  if (!complete) return;
  try {
    complete();
  } catch (...) {
    framework::Utils::LogException(std::current_exception(), "Audio On Complete");
  }
}

void AudioStream::StartSoundStopMonitor() {
  // One monitor per stream; a second would wait for the same end.
  if (sound_stop_monitor.IsRunning()) return;
  sound_stop_monitor = framework::RoutineHandler::Start(MonitorEnd(weak_from_this()));
}

engine::Routine AudioStream::MonitorEnd(std::weak_ptr<AudioStream> weak) {
  WaitForEndAudio wait(weak);
  co_await wait;
  if (auto self = weak.lock()) {
    // Cleared first because CompleteStream reaches KillSoundStopMonitor, which would otherwise
    // stop the routine that is running this line.
    self->sound_stop_monitor = {};
    self->CompleteStream();
  }
}

void AudioStream::KillSoundStopMonitor() {
  framework::RoutineHandler::Stop(sound_stop_monitor);
  sound_stop_monitor = {};
}

void AudioStream::PlayLog(const std::string& message, bool error) const {
  if (!error && !framework::WYNSettings::Settings().audio_controller_debug) return;
  std::string line = "Audio: " + (src ? src->Name() : std::string("source is missing")) + " [" + GetClipName() + "] " +
                     message;
  if (error) {
    engine::Debug::LogError(line);
  } else {
    engine::Debug::Log(line);
  }
}

}  // namespace content
