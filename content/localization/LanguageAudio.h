#pragma once
// LanguageAudio: the audio layer's way to a clip by name (the current language's, else
// the neutral one); the flag is kept for callers and changes nothing.

#include <string>

#include "content/localization/LocalizationManager.h"

namespace content {

class LanguageAudio {
 public:
  static LocalizationManager::Clip GetSoundByName(const std::string& name, bool multilanguage) {
    (void)multilanguage;
    return LocalizationManager::GetSound(name);
  }
};

}  // namespace content
