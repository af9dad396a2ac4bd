/*
 * Turns clip names or clips into AudioHandler requests and keeps the per-run state they depend on:
 * the groups and a flag that says whether new sounds may start. Nearly every entry point goes
 * through State(), which sets up volume, groups and scene notices on the first call. A request
 * does not sound until its Start is called, which then comes back here for IsValidPlay and
 * GetGroup. Scene notices arrive through AudioSceneFlow and change the flag that Start checks.
 */
#include "content/audio/AudioControllerBase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "content/audio/AudioSceneFlow.h"
#include "content/audio/AudioStream.h"
#include "content/localization/LanguageAudio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/RunState.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/AdsInterop.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/settings/WYNSettings.h"
#include "framework/timing/NextFrameCall.h"
#include "framework/ui/CanvasConstructor.h"
#include "framework/utils/AudioCoreBridge.h"
#include "framework/utils/Utils.h"

namespace content {
namespace {

// Groups are held by pointer, so the addresses GetGroup hands out stay the same when the list
// grows during start-up.
struct AudioState {
  bool started = false;
  bool valid_play = true;
  std::vector<std::unique_ptr<AudioStreamContainer>> groups;
};

AudioState& RawState() { return engine::RunState<AudioState>(); }

// The module, started on first use.
AudioState& State() {
  AudioState& s = RawState();
  if (s.started) return s;
  // Set before the rest of the set-up, so a call that comes back into State() meanwhile gets this
  // state and does not start a second time.
  s.started = true;
  s.valid_play = true;
  const float volume = engine::PlayerPrefs::GetFloat(AudioControllerBase::kMainVolumeKey, 1.0f);
  engine::AudioListener::SetVolume(volume);
  engine::AudioListener::SetPause(false);
  framework::AdsInterop::SetMuteSounds(volume < 0.01f);
  const auto& settings = framework::WYNSettings::Settings().audio_groups;
  for (std::size_t i = 0; i < settings.size(); ++i) {
    s.groups.push_back(std::make_unique<AudioStreamContainer>(
        AudioControllerBase::DefaultGroupName(static_cast<int>(i)), settings[i]));
  }
  framework::AudioCoreBridge::SetHandler(&AudioControllerBase::ChangeHandleTimeScale);
  AudioSceneFlow::Bind();
  return s;
}

// Seconds of a "||<seconds>" pause; the same on every device whatever its number format.
bool ParsePause(std::string_view text, float& seconds) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // from_chars accepts a minus sign but no leading plus, so the plus is removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0.0f;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a finite number: "0.5" passes, while "0.5s", an empty text and "inf"
  // are refused and leave the caller's seconds unchanged.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  seconds = value;
  return true;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

// ---- requests ----

AudioHandler AudioControllerBase::Play(const std::string& name) { return FromNames({name}); }
AudioHandler AudioControllerBase::Play(std::initializer_list<std::string> names) {
  return FromNames(std::vector<std::string>(names));
}
AudioHandler AudioControllerBase::Play(const std::vector<std::string>& names) { return FromNames(names); }

// Builds clips and pauses side by side, with intervals[n] as the pause before clip n. For "a",
// "||0.5", "b", "||1" the clips are a and b and the intervals are 0, 0.5 and 1.
AudioHandler AudioControllerBase::FromNames(const std::vector<std::string>& names) {
  if (names.empty()) {
    framework::WYNDebugExtensions::Error(framework::WYNDebug::Audio, "ArgumentNull - Audio clip names can not be empty!");
    return AudioHandler();
  }
  // A lone name is looked up as a clip even if it begins with the pause prefix. It gets no
  // intervals, which lets Start treat it as a single clip and not a sequence.
  if (names.size() == 1) {
    auto clip = LanguageAudio::GetSoundByName(names.front(), true);
    return clip ? AudioHandler({std::move(clip)}) : AudioHandler();
  }
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  std::vector<float> intervals;
  float pending = 0.0f;
  for (const auto& name : names) {
    if (name.starts_with(kPausePrefix)) {
      float seconds = 0.0f;
      // Pauses in a row add up, so "||0.5", "||1" gives 1.5 s; text that can't be read adds
      // nothing.
      if (ParsePause(std::string_view(name).substr(2), seconds)) pending += seconds;
      continue;
    }
    auto clip = LanguageAudio::GetSoundByName(name, true);
    if (!clip) continue;  // its pause carries over to the next clip found
    // Stored even when it is 0, because each clip needs its own entry to keep the two lists
    // aligned.
    intervals.push_back(pending);
    clips.push_back(std::move(clip));
    pending = 0.0f;
  }
  if (clips.empty()) {
    framework::WYNDebugExtensions::Error(framework::WYNDebug::Audio,
                                         "No sound was found for a queue! Sound Names: " + JoinNames(names));
    return AudioHandler();
  }
  if (pending > 0.0f) intervals.push_back(pending);
  AudioHandler handler(std::move(clips));
  handler.intervals = std::move(intervals);
  return handler;
}

AudioHandler AudioControllerBase::Play(std::shared_ptr<engine::AudioClip> clip) {
  return Play(std::vector<std::shared_ptr<engine::AudioClip>>{std::move(clip)});
}

AudioHandler AudioControllerBase::Play(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  if (clips.empty()) {
    framework::WYNDebugExtensions::Error(framework::WYNDebug::Audio, "ArgumentNull - AudioClips can not be empty!");
    return AudioHandler();
  }
  // Only the first clip is checked for null; later ones go into the handler as they are.
  if (!clips.front()) {
    framework::WYNDebugExtensions::Error(framework::WYNDebug::Audio, "You're trying to play a NULL AudioClip! Check it.");
    return AudioHandler();
  }
  return AudioHandler(clips);
}

PlayingSound AudioControllerBase::PlayOnSource(engine::AudioSource* source, int group) {
  if (!source) return PlayingSound::Empty();
  // The old sound has to stop before the new one starts, since StopOnSource stops everything the
  // group plays on this source.
  StopOnSource(source, group);
  AudioHandler handler = Play(source->Clip());
  handler.loop = source->Loop();
  handler.Group(group);
  return handler.Start(source);
}

void AudioControllerBase::StopOnSource(engine::AudioSource* source, int group) {
  if (!source) return;
  if (AudioStreamContainer* g = GetGroup(group)) {
    // Works on a copy of the list, so a Stop that changes the group's own list can't upset the
    // loop.
    auto streams = g->elements;
    for (const auto& stream : streams) {
      if (stream->src.Get() == source) stream->Stop();
    }
  }
  // Reached even when the group doesn't exist or holds no stream for this source, so a sound
  // started outside the groups stops too.
  source->Stop();
}

// ---- the listener ----

void AudioControllerBase::SetVolume(float volume, bool save_prefs) {
  // Starts the module first; otherwise a later first use would load the stored volume over the one
  // set here.
  State();
  engine::AudioListener::SetVolume(volume);
  // An unsaved volume changes the listener alone: neither the store nor the ads layer hears of it.
  if (!save_prefs) return;
  engine::PlayerPrefs::SetFloat(kMainVolumeKey, volume);
  framework::NextFrameCall::SavePrefs();
  framework::AdsInterop::SetMuteSounds(volume < 0.01f);
}

// Unmuting sets full volume, not the earlier one: after 0.4, a mute and an unmute leave 1.
void AudioControllerBase::Mute(bool main_mute, bool save_prefs) { SetVolume(main_mute ? 0.0f : 1.0f, save_prefs); }

// Only a volume of exactly 0 counts as muted, so 0.005 does not.
bool AudioControllerBase::IsMuted() {
  State();
  return engine::AudioListener::Volume() == 0.0f;
}

// Reads the store directly, without starting the module, so unsaved volume changes don't show
// here.
float AudioControllerBase::StoredVolume() { return engine::PlayerPrefs::GetFloat(kMainVolumeKey, 1.0f); }

void AudioControllerBase::Pause(bool pause) {
  State();
  engine::AudioListener::SetPause(pause);
}

// ---- groups ----

void AudioControllerBase::ReleaseLeaveMusic() {
  for (const auto& group : State().groups) {
    if (!group->IsMusicLike()) group->StopSounds();
  }
}

// The group stays owned by the audio state; callers must check for null and not delete it.
AudioStreamContainer* AudioControllerBase::GetGroup(int index) {
  auto& groups = State().groups;
  if (index < 0 || index >= static_cast<int>(groups.size())) {
    framework::Utils::LogException(
        std::make_exception_ptr(std::out_of_range("no audio group " + std::to_string(index))),
        "Audio Groups are not initialized!");
    return nullptr;
  }
  return groups[static_cast<std::size_t>(index)].get();
}

int AudioControllerBase::GroupCount() { return static_cast<int>(State().groups.size()); }

std::string AudioControllerBase::DefaultGroupName(int index) {
  switch (index) {
    case AudioGroupSettings::FX:
      return "FX";
    case AudioGroupSettings::VOICE:
      return "VOICE";
    case AudioGroupSettings::MUSIC:
      return "MUSIC";
    default:
      return "Id " + std::to_string(index);
  }
}

void AudioControllerBase::ChangeHandleTimeScale(bool handle) {
  for (const auto& group : State().groups) group->SetHandleTimeScale(handle);
}

// ---- scene loads ----

bool AudioControllerBase::IsValidPlay() {
  AudioState& s = State();
  // Reopens the gate when no load is under way, so a load that ended without reporting more than
  // half its progress can't keep sounds refused.
  if (!s.valid_play && !AudioSceneFlow::IsLoadingLevel()) s.valid_play = true;
  return s.valid_play;
}

// The flag as it stands, without the correction IsValidPlay makes.
bool AudioControllerBase::valid_play() { return State().valid_play; }

void AudioControllerBase::ScreenObscured() {
  ReleaseLeaveMusic();
  State().valid_play = false;
}

// Exactly 0.5 still refuses. Each notice sets the flag anew, so a low value closes the gate even
// if it was open.
void AudioControllerBase::LoadProgress(float progress) { State().valid_play = progress > 0.5f; }

// ---- the hidden diagnostics menu ----

bool AudioControllerBase::MusicEnabled() {
  AudioStreamContainer* music = GetGroup(AudioGroupSettings::MUSIC);
  // A missing group reads as music off.
  return music && !music->IsMuted();
}

void AudioControllerBase::SetMusicEnabled(bool enabled) {
  if (AudioStreamContainer* music = GetGroup(AudioGroupSettings::MUSIC)) music->Mute(!enabled);
}

void AudioControllerBase::AddMuteMusicToHiddenMenu(engine::RectTransform* parent) {
  // The toggle's first position is read once, when the control is built.
  framework::CanvasConstructor::AddToggle(parent, "Enable Music", MusicEnabled(),
                                          [](framework::ChangeToggle*, bool on) { SetMusicEnabled(on); });
}

}  // namespace content
