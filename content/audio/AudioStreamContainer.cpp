/*
 * Keeps a group's streams in one list and applies group-wide mute, pitch and stop requests to
 * them. A new sound asks OnPrepareNewSound to clear the others in a solo group and GetEmpty for a
 * stream to play on. Idle streams on the group's object stay in elements for reuse, while streams
 * on other objects remove themselves in AudioStream::Stop, so loops that stop streams work on a
 * copy.
 */
#include "content/audio/AudioStreamContainer.h"

#include "content/audio/AudioStream.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/timing/NextFrameCall.h"
#include "framework/utils/Utils.h"

namespace content {

AudioStreamContainer::AudioStreamContainer(std::string name, AudioGroupSettings settings)
    : stream_type_name(std::move(name)), group_settings(settings) {
  // Uses the member, since the name parameter has been moved from. Without stored values the group
  // starts at full volume and unmuted.
  volume = engine::PlayerPrefs::GetFloat(kVolumeKeyPrefix + stream_type_name, 1.0f);
  mute = engine::PlayerPrefs::GetInt(kMutedKeyPrefix + stream_type_name, 0) == 1;
  solo_playing = settings.isSoloGroup;
  SourceParent();
}

engine::GameObject* AudioStreamContainer::SourceParent() {
  if (!src_parent) {
    auto* go = engine::GameObject::Create("[" + stream_type_name + "] AudioSources");
    engine::Object::DontDestroyOnLoad(go);
    src_parent = go;
  }
  return src_parent.Get();
}

void AudioStreamContainer::Mute(bool param, bool save_prefs) {
  mute = param;
  if (save_prefs) {
    engine::PlayerPrefs::SetInt(kMutedKeyPrefix + stream_type_name, param ? 1 : 0);
    framework::NextFrameCall::SavePrefs();
  }
  for (const auto& stream : elements) {
    // A stream muted by itself is left alone, so unmuting the group does not make it audible.
    if (!stream->mute_self && stream->src) stream->src->SetMute(param);
  }
  groupMuted.Invoke(param);
}

void AudioStreamContainer::SetHandleTimeScale(bool value) {
  handle_time_scale_ = value;
  for (const auto& stream : elements) {
    if (stream->src) stream->src->SetPitch(stream->pitch_self);
  }
}

void AudioStreamContainer::CallStopSound(int count) {
  if (!OnStopSound) return;
  try {
    // The callback gets a reference to this local count; a change it makes is discarded.
    OnStopSound(std::string(), count);
  } catch (...) {
    framework::Utils::LogException(std::current_exception(), "Audio group " + stream_type_name);
  }
}

void AudioStreamContainer::StopSounds(float fade_duration) {
  // Counted before stopping, because the list may shrink. Idle streams count too, and with a fade
  // the callback runs while the sounds are still fading.
  const int count = static_cast<int>(elements.size());
  // A copy: streams on callers' sources leave the list as they stop.
  auto streams = elements;
  for (const auto& stream : streams) stream->Stop(fade_duration);
  CallStopSound(count);
}

std::optional<PlayingSound> AudioStreamContainer::GetPlaying(const std::string& name) const {
  if (name.empty()) return std::nullopt;
  for (const auto& stream : elements) {
    if (stream->IsPlayingClip(name, true)) return PlayingSound(stream);
  }
  return std::nullopt;
}

// The pool grows only when no stream on the group's object is idle. Play is what marks a stream as
// playing, so two calls with no Play between them return the same stream.
std::shared_ptr<AudioStream> AudioStreamContainer::GetEmpty() {
  engine::GameObject* parent = SourceParent();
  std::erase_if(elements, [](const auto& stream) { return !stream->src; });  // sources destroyed with their objects
  for (const auto& stream : elements) {
    if (stream->src && stream->src->gameObject() == parent && !stream->playing) return stream;
  }
  framework::WYNDebugExtensions::Log(framework::WYNDebug::Audio, "Creating new stream on group " + stream_type_name);
  return AudioStream::Create(parent->AddComponent<engine::AudioSource>(), this);
}

void AudioStreamContainer::OnPrepareNewSound() {
  if (!solo_playing) return;
  int stopped = 0;
  auto streams = elements;
  for (const auto& stream : streams) {
    if (!stream->playing) continue;
    if (stream->OnComplete) {
      framework::WYNDebugExtensions::Error(framework::WYNDebug::Audio,
                                           "[" + stream_type_name + "] Sound " + stream->GetClipName() +
                                               " cannot be stopped due to SOLO playback, as it has listeners for "
                                               "OnComplete.");
      continue;
    }
    stream->Stop();
    ++stopped;
  }
  // Reported even when nothing stopped; with three sounds playing, one of them with an OnComplete,
  // the count is 2.
  CallStopSound(stopped);
}

}  // namespace content
