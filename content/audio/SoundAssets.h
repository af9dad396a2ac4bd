#pragma once
// SoundAssets: the language-neutral sounds of the assets ("Sounds/NonLanguage/"), read
// once per run. Templates built in code take their clips from here, as a prefab holds
// its clips, since they are built before the language is ready; the resources storage
// of the localization fills its neutral table from the same clips. Sounds that depend
// on the language are looked up through LanguageAudio once the language is ready.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

class SoundAssets {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  // Every neutral sound, sorted by name.
  static const std::vector<Clip>& NonLanguage();
  // The neutral sound of that name (ignoring case), or null with the error
  // "Sound [<name>] not found!".
  static Clip NonLanguage(const std::string& name);
};

}  // namespace content
