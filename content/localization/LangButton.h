#pragma once
// LangButton: the settings entry that shows the current language's flag (on the image
// of its own object) and, when it has one, its caption; both follow every change of
// language while it is enabled. With one language or none to choose from it hides its
// settings entry. SpawnToggles lays out one toggle per flag it knows.
//
// Flags are sprites named exactly after a language ("English", "Russian"...); a flag
// whose name is no language is logged and left out.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/localization/Languages.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace content {

class LangButton : public engine::Behaviour {
 public:
  using Language = Languages::Language;

  std::vector<std::shared_ptr<engine::Sprite>> lang_array;
  engine::Ref<engine::GameObject> parentSettings;
  engine::Ref<engine::Transform> toggles_parrent;
  // The template path of one language toggle (an object with a Toggle and a LangToggle).
  std::string toggle_template;
  engine::Ref<engine::Text> language_text;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetSprite(Language language);
  // The flag of a language, or null (logged).
  std::shared_ptr<engine::Sprite> GetLangSprite(Language language);
  // "Язык: Русский", "Sprache: Deutsche"...; "Language: " and the name for the others.
  static std::string GetLangText(Language language);
  engine::Image* GetButtonImage() const { return img.Get(); }
  // Replaces the children of toggles_parrent with one toggle per known flag, in the
  // order of the flags.
  void SpawnToggles();

 private:
  void BuildIconTable();

  // Language to index in lang_array, in the order the languages were first seen.
  std::vector<std::pair<Language, int>> lang_icons;
  bool iconsBuilt = false;
  engine::Ref<engine::Image> img;
};

}  // namespace content
