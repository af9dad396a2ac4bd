#include "content/localization/LocalizationResources.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Resources.h"
#include "framework/logging/WYNDebugExtensions.h"

namespace content {

using framework::WYNDebug;
using framework::WYNDebugExtensions;

LocalizationResources::LocalizationResources() { LoadClips(nonlanguage_path, nonlanguage_sounds); }

void LocalizationResources::InitLanguage() { InitLanguage(Languages::DetectLanguage(true)); }

void LocalizationResources::InitLanguage(Language required) {
  if (required == loaded_lang) return;
  if (!Languages::IsAvailable(required)) {
    WYNDebugExtensions::Error(WYNDebug::Localization,
                              "Language are not available for project " + Languages::NameOf(required));
    SetReadyLanguage(loaded_lang, false);
    return;
  }
  language_sounds.clear();
  std::string name = Languages::NameOf(required);
  WYNDebugExtensions::Log(WYNDebug::Localization, "Initialization resources for " + name);
  LoadClips(multilanguage_path + name + "/", language_sounds);
  SetReadyLanguage(required, true);
}

// Every sound file (WAV or Ogg Vorbis) directly in the assets folder, by file name.
void LocalizationResources::LoadClips(const std::string& folder, SoundTable& target) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::AssetsPath() / folder, ec)) {
    auto ext = entry.path().extension();
    if (entry.is_regular_file(ec) && (ext == ".wav" || ext == ".ogg")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    if (auto clip = engine::AudioClip::Load(file)) AddSound(clip, target);
  }
}

}  // namespace content
