/*
 * Plays looping background music on a source that is created when needed and destroyed when the
 * music stops. PlayMusic picks the next clip and sets the source up; Menu, Restart and MusicVolume
 * build on it. An empty source reference means no music is playing, and the other methods test for
 * that.
 */
#include "content/audio/MusicManager.h"

#include "content/audio/AudioControllerBase.h"
#include "content/audio/AudioGroupMember.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/math/Mathf.h"

namespace content {

void MusicManager::Awake() { gameObject()->GetOrAddComponent<AudioGroupMember>()->SetGroup(AudioGroupSettings::MUSIC); }

void MusicManager::Start() { volume = engine::PlayerPrefs::GetFloat(kVolumeKey, 0.0f); }

engine::AudioSource* MusicManager::Source() const { return _rootMusicSource.Get(); }

void MusicManager::PlayMusic() {
  if (music.empty()) return;
  // With three clips the order is 1, 2, 0; a single clip stays at 0.
  _currentClip = (_currentClip + 1) % static_cast<int>(music.size());
  if (!_rootMusicSource) {
    _rootMusicSource = gameObject()->AddComponent<engine::AudioSource>();
    // The source did not exist when Awake set the group, so the member is applied again.
    if (auto* member = GetComponent<AudioGroupMember>()) member->Apply();
  }
  engine::AudioSource* source = _rootMusicSource.Get();
  source->SetClip(music[static_cast<std::size_t>(_currentClip)]);
  source->SetLoop(true);
  source->SetIgnoreListenerPause(true);
  source->SetVolume(volume * kSourceScale);
  source->Stop();
  source->Play();
}

void MusicManager::Menu() {
  PlayMusic();
  if (engine::AudioSource* source = Source()) {
    // Replaces the volume PlayMusic just set: a stored 0 becomes 0.1, and 0.5 gives 0.15.
    source->SetVolume(engine::Mathf::Clamp(volume * kSourceScale, 0.1f, 0.3f));
    source->SetIgnoreListenerPause(true);
  }
  // The player's own master volume, not full volume over a Sounds-off choice.
  AudioControllerBase::SetVolume(AudioControllerBase::StoredVolume());
}

void MusicManager::Restart(int) { PlayMusic(); }

void MusicManager::MusicVolume(float v) {
  volume = v;
  engine::PlayerPrefs::SetFloat(kVolumeKey, v);
  if (v == 0.0f) {
    StopMusic();
    return;
  }
  // After a stop this moves on to the next clip instead of resuming the old one.
  if (!_rootMusicSource) PlayMusic();
  if (engine::AudioSource* source = Source()) source->SetVolume(v * kSourceScale);
}

void MusicManager::StopMusic() {
  if (!_rootMusicSource) return;
  _rootMusicSource->Stop();
  engine::Object::Destroy(_rootMusicSource.Get());
  // Emptied so that the next PlayMusic creates a new source.
  _rootMusicSource = {};
}

void MusicManager::IgnoreListenerPause(bool ignore) {
  // Lasts until the next PlayMusic, which sets the flag to true again.
  if (engine::AudioSource* source = Source()) source->SetIgnoreListenerPause(ignore);
}

void MusicManager::IgnoreListenerVolume() {
  // Without a source this does nothing, and it is not remembered for one created later.
  if (engine::AudioSource* source = Source()) source->SetIgnoreListenerVolume(true);
}

}  // namespace content
