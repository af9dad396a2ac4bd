/*
 * Reads the neutral clips into a per-run cache on first request and finds one by comparing
 * SoundKey forms of both names, going through the list from the start.
 */
#include "content/audio/SoundAssets.h"

#include <optional>

#include "content/localization/LocalizationResources.h"
#include "content/localization/LocalizationStorage.h"
#include "engine/core/RunState.h"
#include "framework/logging/WYNDebugExtensions.h"

namespace content {
namespace {

struct Loaded {
  // Unset means not read yet; an empty list means the folder was read and had nothing, so it is
  // not read again.
  std::optional<std::vector<SoundAssets::Clip>> clips;
};

}  // namespace

const std::vector<SoundAssets::Clip>& SoundAssets::NonLanguage() {
  auto& loaded = engine::RunState<Loaded>().clips;
  if (!loaded) loaded = engine::AudioClip::LoadFolder(LocalizationResources::nonlanguage_path);
  return *loaded;
}

SoundAssets::Clip SoundAssets::NonLanguage(const std::string& name) {
  const std::string key = LocalizationStorage::SoundKey(name);
  for (const Clip& clip : NonLanguage()) {
    if (LocalizationStorage::SoundKey(clip->Name()) == key) return clip;
  }
  framework::WYNDebugExtensions::Error(framework::WYNDebug::Localization, "Sound [" + name + "] not found!");
  return nullptr;
}

}  // namespace content
