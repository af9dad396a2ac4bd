/*
 * Carries a request from its settings to a playing stream. Start first rules out requests that
 * can't play, then either reuses a sound already playing in the group or prepares the group and
 * takes a stream from it. The resulting handle is kept in playingSound, and the setters that
 * return the handler consult it to refuse changes while the sound plays.
 */
#include "content/audio/AudioHandler.h"

#include <cmath>

#include "content/audio/AudioControllerBase.h"
#include "content/audio/AudioStream.h"
#include "content/audio/AudioStreamContainer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/timing/DelayedCallHandler.h"
#include "framework/timing/NextFrameCall.h"

namespace content {

AudioHandler::AudioHandler() = default;

AudioHandler::AudioHandler(std::vector<std::shared_ptr<engine::AudioClip>> clips) : audio_clips(std::move(clips)) {}

bool AudioHandler::Refused(const char* setting) const {
  if (!isSoundStarted()) return false;
  framework::WYNDebugExtensions::Error(framework::WYNDebug::Audio,
                                       std::string("Can't be changed ") + setting + " after start");
  return true;
}

AudioHandler& AudioHandler::Group(int group) {
  if (!Refused("Group")) stream_group_id = group;
  return *this;
}

AudioHandler& AudioHandler::IgnorePause(bool ignore) {
  if (!Refused("Ignore Pause")) ignore_pause = ignore;
  return *this;
}

AudioHandler& AudioHandler::Intervals(std::vector<float> pauses) {
  if (!Refused("Intervals")) intervals = std::move(pauses);
  return *this;
}

// Follows the handle, so the setters work again once the sound has ended.
bool AudioHandler::isSoundStarted() const { return playingSound.IsPlaying(); }

float AudioHandler::CalculateFullLength() const {
  float length = 0.1f;
  if (audio_clips.empty()) return length;
  float pause = 0.0f;
  const float frame = engine::Time::DeltaTime();
  for (std::size_t i = 0; i < audio_clips.size(); ++i) {
    if (i < intervals.size()) pause += intervals[i];
    const auto& clip = audio_clips[i];
    if (!clip) continue;
    // Clips of 1 s and 2 s with intervals 0 and 0.5, pitch 1 and a 0.02 s frame give 0.1 + 1.02 +
    // 2.52 = 3.64 s. The pause of a null clip carries over to the next clip.
    length += pause + clip->Length() / std::fabs(pitch) + frame;
    pause = 0.0f;
  }
  return length + pause;
}

PlayingSound AudioHandler::Start() { return Start(nullptr); }

PlayingSound AudioHandler::Start(engine::AudioSource* source) {
  if (audio_clips.empty()) {
    // With nothing to play, both actions still run, but on the next frame, so the caller has its
    // handle before they fire.
    if (complete_action) framework::NextFrameCall::Add(complete_action);
    if (stop_action) framework::NextFrameCall::Add(stop_action);
    return PlayingSound::Empty();
  }
  if (!AudioControllerBase::IsValidPlay()) {
    // A request refused during a scene load reports a stop, after a delay, and never a completion.
    if (stop_action) framework::DelayedCallHandler::Invoke(stop_action, 1.0f);
    return PlayingSound::Empty();
  }
  AudioStreamContainer* group = AudioControllerBase::GetGroup(stream_group_id);
  if (!group) return PlayingSound::Empty();

  if (!duplicates_allowed && audio_clips.front()) {
    // The match is by the first clip's name only; the playing sound takes over this request's
    // actions, volume, pitch and looping.
    if (auto existing = group->GetPlaying(audio_clips.front()->Name())) {
      existing->OnComplete(complete_action).OnStop(stop_action).Volume(volume).Pitch(pitch);
      if (existing->IsSequence()) {
        existing->Loops(repeats);
      } else {
        existing->Loop(loop);
      }
      playingSound = *existing;
      return playingSound;
    }
  }

  group->OnPrepareNewSound();
  std::shared_ptr<AudioStream> stream = source ? AudioStream::Create(source, group) : group->GetEmpty();
  // A single clip with even one interval, or with repeats above 1, plays as a sequence.
  const bool firstOnly = audio_clips.size() <= 1 && repeats <= 1 && intervals.empty();
  playingSound = stream->Play(*this, firstOnly);
  // Cleared after the hand-over, so starting this handler again doesn't pass the same action on
  // twice.
  complete_action = {};
  return playingSound;
}

}  // namespace content
