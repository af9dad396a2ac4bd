#pragma once
// AudioStreamContainer: one audio group (FX, VOICE, MUSIC, ... as the project
// settings list them). It owns a pool of audio sources on its persistent object
// "[<name>] AudioSources" and every stream bound to it, keeps the group's stored
// volume and mute ("wyngroupvolume" / "wyngroupmuted" + name), and stops its other
// sounds for a new one when it is a solo group. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/audio/AudioGroupSettings.h"
#include "content/audio/PlayingSound.h"
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "framework/events/SafeEvent.h"

namespace engine {
class GameObject;
}

namespace content {

class AudioStream;

class AudioStreamContainer {
 public:
  static constexpr const char* kVolumeKeyPrefix = "wyngroupvolume";
  static constexpr const char* kMutedKeyPrefix = "wyngroupmuted";

  // Called after the group stopped sounds: a sound name (none here) and the count.
  using StopSoundCallback = std::function<void(const std::string& name, int& count)>;

  AudioStreamContainer(std::string name, AudioGroupSettings settings);

  std::string stream_type_name;
  AudioGroupSettings group_settings;
  engine::Ref<engine::GameObject> src_parent;
  std::vector<std::shared_ptr<AudioStream>> elements;
  float volume = 1.0f;
  bool mute = false;
  bool solo_playing = false;
  StopSoundCallback OnStopSound;
  framework::SafeEvent<bool> groupMuted;

  // Mutes or unmutes every stream that is not muted by itself; saving stores the
  // group's muted key. Raises groupMuted.
  void Mute(bool param, bool save_prefs = false);
  bool IsMuted() const { return mute; }
  bool IsMusicLike() const { return group_settings.isMusicLike; }
  float VolumeMultiplierForStreams() const { return volume * group_settings.volume_multiplier; }
  bool HandleTimeScale() const { return handle_time_scale_; }
  void SetHandleTimeScale(bool value);

  // Stops every stream with the fade, then tells OnStopSound how many there were.
  void StopSounds(float fade_duration = 0.0f);
  // A handle on the first stream playing a clip of that name (whole sequences
  // searched, ignoring case); none for an empty name or when nothing plays it.
  std::optional<PlayingSound> GetPlaying(const std::string& name) const;
  // An idle stream on the group's object, or a new source and stream there.
  std::shared_ptr<AudioStream> GetEmpty();
  // Solo groups: stops the other sounds before a new one (those with an end listener
  // keep playing, logged).
  void OnPrepareNewSound();

  // The group's object, made on first use and kept across scene loads.
  engine::GameObject* SourceParent();

 private:
  void CallStopSound(int count);
  bool handle_time_scale_ = false;
};

}  // namespace content
