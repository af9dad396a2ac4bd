/*
 * Answers which audio group a sound belongs to and which clips an entry holds, from one data asset
 * cached per run. PlaySound joins the two halves: it looks up the group by name and passes it to
 * the audio controller before starting the sound.
 */
#include "content/audio/SoundGroups.h"

#include <algorithm>

#include "content/audio/AudioControllerBase.h"
#include "content/audio/SoundAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/RunState.h"

namespace content {
namespace {

struct GroupsState {
  std::shared_ptr<SoundGroups> groups;
};

}  // namespace

const SoundGroups& SoundGroups::Get() {
  auto& s = engine::RunState<GroupsState>();
  if (!s.groups) {
    s.groups = engine::Resources::Load<SoundGroups>(kResourcePath);
    if (!s.groups) {
      engine::Debug::LogError(engine::Str("Audio: no sound groups in '", kResourcePath, "'"));
      s.groups = std::make_shared<SoundGroups>();
    }
  }
  return *s.groups;
}

const SoundGroupEntry* SoundGroups::Entry(const std::string& name) const {
  auto it = std::find_if(groups.begin(), groups.end(), [&](const SoundGroupEntry& e) { return e.name == name; });
  // Points into the groups vector, so it is valid until that vector changes.
  return it == groups.end() ? nullptr : &*it;
}

int SoundGroups::GroupOf(const std::string& sound) const {
  // Entries are searched in order and names must match exactly: a sound listed twice takes the
  // group of the first entry, and "coin" does not match a listed "Coin".
  for (const auto& entry : groups) {
    if (std::find(entry.sounds.begin(), entry.sounds.end(), sound) != entry.sounds.end()) return entry.group;
  }
  return AudioGroupSettings::FX;
}

std::vector<std::shared_ptr<engine::AudioClip>> SoundGroups::Clips(const std::string& entry) const {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  if (const SoundGroupEntry* e = Entry(entry)) {
    for (const auto& sound : e->sounds) {
      if (auto clip = SoundAssets::NonLanguage(sound)) clips.push_back(std::move(clip));
    }
  }
  return clips;
}

PlayingSound SoundGroups::PlaySound(const std::string& sound) {
  return AudioControllerBase::Play(sound).Group(Get().GroupOf(sound)).Start();
}

}  // namespace content
