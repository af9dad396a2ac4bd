/*
 * Fills the sound tables from clips built into the application: the neutral ones at construction,
 * a language's own when it is made ready, after which SetReadyLanguage starts its texts and tells
 * the listeners.
 */
#include "content/localization/LocalizationResources.h"

#include "content/audio/SoundAssets.h"
#include "framework/logging/WYNDebugExtensions.h"

namespace content {

using framework::WYNDebug;
using framework::WYNDebugExtensions;

LocalizationResources::LocalizationResources() {
  for (const auto& clip : SoundAssets::NonLanguage()) AddSound(clip, nonlanguage_sounds);
}

void LocalizationResources::InitLanguage() { InitLanguage(Languages::DetectLanguage(true)); }

void LocalizationResources::InitLanguage(Language required) {
  if (required == loaded_lang) return;
  if (!Languages::IsAvailable(required)) {
    WYNDebugExtensions::Error(WYNDebug::Localization,
                              "Language are not available for project " + Languages::NameOf(required));
    // Not saved, so the stored choice stays as it was; with no language ready yet this raises
    // nothing.
    SetReadyLanguage(loaded_lang, false);
    return;
  }
  // AddSound refuses a name already present, so clips left from the previous language would keep
  // their place.
  language_sounds.clear();
  std::string name = Languages::NameOf(required);
  WYNDebugExtensions::Log(WYNDebug::Localization, "Initialization resources for " + name);
  LoadClips(multilanguage_path + name + "/", language_sounds);
  SetReadyLanguage(required, true);
}

// Every sound of the folder, by file name.
void LocalizationResources::LoadClips(const std::string& folder, SoundTable& target) {
  for (const auto& clip : engine::AudioClip::LoadFolder(folder)) AddSound(clip, target);
}

}  // namespace content
