#pragma once
// SoundLibrary: the game's sound clips by name, as the audio front asks for them: the
// clips of the current language (assets folder "Sounds/MultiLanguage/<Language>/")
// before the language-neutral ones ("Sounds/NonLanguage/"). Names compare ignoring
// case. The language is the stored choice ("CurrentLanguage") when the project offers
// it, else the project's first language. Loaded on first use, once per run.

#include <memory>
#include <string>

#include "content/localization/Languages.h"
#include "engine/audio/AudioClip.h"

namespace content {

class SoundLibrary {
 public:
  static constexpr const char* kMultiLanguagePath = "Sounds/MultiLanguage/";
  static constexpr const char* kNonLanguagePath = "Sounds/NonLanguage/";

  // The clip, or null with the error "Sound [<name>] not found!".
  static std::shared_ptr<engine::AudioClip> GetSound(const std::string& name);
  // The language whose clips are loaded.
  static Languages::Language Language();
  // Loads another language's clips (nothing when it is the loaded one).
  static void SetLanguage(Languages::Language language);
};

}  // namespace content
