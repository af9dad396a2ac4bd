#pragma once
// AudioControllerBase: the game's audio front. It plays named or given clips in
// audio groups (see AudioHandler), holds the master volume and mute of the listener
// (stored under "WYNMainVolume"), and follows scene loads: while a load has darkened
// the screen it stops the sounds of every group that is not music-like and refuses
// new ones until the next scene is more than half loaded (or no scene loads any more).
//
// The module starts on first use: master volume from the store, one group per entry
// of the project settings' audio_groups (named FX, VOICE, MUSIC, then "Id <n>").
// Main thread only.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "content/audio/AudioGroupSettings.h"
#include "content/audio/AudioHandler.h"
#include "content/audio/AudioStreamContainer.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
class RectTransform;
}  // namespace engine

namespace content {

class AudioControllerBase {
 public:
  static constexpr const char* kMainVolumeKey = "WYNMainVolume";
  static constexpr const char* kPausePrefix = "||";

  // ---- requests ----

  // One name: that clip. Several: clips in order, with "||<seconds>" names as pauses
  // between them ("a", "||0.5", "b", "||1": a, half a second, b, a second). Clips come
  // from the language's sound lookup (LanguageAudio: the current language's clips, then
  // the neutral ones). Unknown names are skipped; nothing found gives a handler without
  // clips (logged), which Start answers with Empty.
  static AudioHandler Play(const std::string& name);
  static AudioHandler Play(std::initializer_list<std::string> names);
  static AudioHandler Play(const std::vector<std::string>& names);
  static AudioHandler Play(std::shared_ptr<engine::AudioClip> clip);
  static AudioHandler Play(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);

  // Plays the source's own clip through the group, on that source (a car's horn, its
  // crash): the source then follows the group's volume and mute. A sound the group
  // still plays on that source stops first.
  static PlayingSound PlayOnSource(engine::AudioSource* source, int group = AudioGroupSettings::FX);
  // Stops what the group plays on the source (and the source itself).
  static void StopOnSource(engine::AudioSource* source, int group = AudioGroupSettings::FX);

  // ---- the listener ----

  // The listener's volume; saving stores it and tells the ads layer whether sound is off.
  static void SetVolume(float volume, bool save_prefs = false);
  static void Mute(bool main_mute, bool save_prefs = false);
  static bool IsMuted();
  // The master volume the player chose, as stored (1 when never chosen).
  static float StoredVolume();
  static void Pause(bool pause);

  // ---- groups ----

  // Stops at once every sound of the groups that are not music-like.
  static void ReleaseLeaveMusic();
  // The group at the index; null (logged) when there is none.
  static AudioStreamContainer* GetGroup(int index);
  static int GroupCount();
  // FX, VOICE, MUSIC by index, else "Id <index>".
  static std::string DefaultGroupName(int index);
  // Every group follows the time scale with its pitch, or stops following it.
  static void ChangeHandleTimeScale(bool handle);

  // ---- scene loads ----

  // False from the moment a scene load darkens the screen until the next scene is
  // more than half loaded; becomes true first when no scene is loading any more.
  static bool IsValidPlay();
  static bool valid_play();
  // What the scene loader tells the audio (see AudioSceneFlow).
  static void ScreenObscured();
  static void LoadProgress(float progress);

  // ---- the hidden diagnostics menu ----

  // The toggle "Enable Music": on while the MUSIC group is not muted; switching it
  // mutes or unmutes that group for this run.
  static bool MusicEnabled();
  static void SetMusicEnabled(bool enabled);
  static void AddMuteMusicToHiddenMenu(engine::RectTransform* parent);

 private:
  static AudioHandler FromNames(const std::vector<std::string>& names);
};

}  // namespace content
