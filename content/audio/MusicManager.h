#pragma once
// MusicManager: the game's music player. One looping audio source on the manager's
// object plays the current clip of `music`; every PlayMusic moves on to the next clip
// (so with several clips the first one heard is the second of the list). The music
// volume is stored under "musicVolume"; the source plays at a third of it (0.3 x).
// The music keeps playing through a game pause, and stays silent while the MUSIC
// audio group is muted. The menu starts it through GameContext::MusicManager; a ride
// finds it by the tag "MusicManager". Main thread only.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace content {

class MusicManager : public engine::Behaviour {
 public:
  static constexpr const char* kVolumeKey = "musicVolume";
  static constexpr const char* kTag = "MusicManager";
  static constexpr float kSourceScale = 0.3f;

  std::vector<std::shared_ptr<engine::AudioClip>> music;
  float volume = 0.0f;

  void Awake() override;
  // Reads the stored music volume (0 when absent).
  void Start() override;

  // Moves to the next clip and plays it from the start, looping; nothing without clips.
  void PlayMusic();
  // The menu's music: never silent (0.1 to 0.3); the listener back at the stored master volume.
  void Menu();
  // A ride start: the next clip. The music type is not used.
  void Restart(int musicType);
  // Stores the volume; 0 stops the music, any other value plays it at that volume.
  void MusicVolume(float v);
  void StopMusic();
  void IgnoreListenerPause(bool ignore);
  // From now on the music ignores the listener's volume (the ride's sound slider).
  void IgnoreListenerVolume();

  int CurrentClip() const { return _currentClip; }
  engine::AudioSource* Source() const;

 private:
  int _currentClip = 0;
  engine::Ref<engine::AudioSource> _rootMusicSource;
};

}  // namespace content
