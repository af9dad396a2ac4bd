#pragma once
// LocalizationResources: the storage of languages whose sounds are inside the
// application: the neutral clips of "Sounds/NonLanguage/" (read once, when it is made)
// and each language's clips of "Sounds/MultiLanguage/<Language>/" (read when the
// language is made ready). Only offered languages can be made ready.

#include "content/localization/LocalizationStorage.h"

namespace content {

class LocalizationResources : public LocalizationStorage {
 public:
  static constexpr const char* multilanguage_path = "Sounds/MultiLanguage/";
  static constexpr const char* nonlanguage_path = "Sounds/NonLanguage/";

  LocalizationResources();

  void InitLanguage() override;
  // The same language again changes nothing; one the project does not offer is
  // refused and the current one is announced again.
  void InitLanguage(Language required) override;

 private:
  void LoadClips(const std::string& folder, SoundTable& target);
};

}  // namespace content
