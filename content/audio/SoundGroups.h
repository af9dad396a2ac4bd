#pragma once
// SoundGroups: the data asset "Sounds/SoundGroups", which lists the game's sounds by
// kind (MUSIC, FX, VOICE, SOUNDS) and the audio group each kind plays in. The music
// player's tracks are the MUSIC entry; PlaySound plays any listed sound in its group,
// as menus and panels do ("Coin", "Button - Click").

#include <memory>
#include <string>
#include <vector>

#include "content/audio/AudioGroupSettings.h"
#include "content/audio/PlayingSound.h"
#include "engine/audio/AudioClip.h"
#include "framework/data/JsonRecord.h"

namespace content {

struct SoundGroupEntry {
  std::string name;
  int group = AudioGroupSettings::FX;
  std::vector<std::string> sounds;
};
JSON_RECORD(SoundGroupEntry, name, group, sounds)
inline void CheckRecordLimits(const SoundGroupEntry& entry) {
  engine::JsonReader::RequireAtMost(entry.sounds.size(), 256, "sounds");
}

struct SoundGroups {
  static constexpr const char* kResourcePath = "Sounds/SoundGroups";

  std::vector<SoundGroupEntry> groups;

  // Loaded once per run; empty (logged) when the asset is missing or malformed.
  static const SoundGroups& Get();
  // The entry of that name, or null.
  const SoundGroupEntry* Entry(const std::string& name) const;
  // The audio group a sound plays in: its entry's, FX when no entry lists it.
  int GroupOf(const std::string& sound) const;
  // The neutral clips of an entry (SoundAssets), in order, for templates such as the
  // music player's; sounds that are missing are left out.
  std::vector<std::shared_ptr<engine::AudioClip>> Clips(const std::string& entry) const;

  // Plays a listed sound in its group.
  static PlayingSound PlaySound(const std::string& sound);
};
JSON_RECORD(SoundGroups, groups)
inline void CheckRecordLimits(const SoundGroups& sounds) { engine::JsonReader::RequireAtMost(sounds.groups.size(), 64, "groups"); }

}  // namespace content
