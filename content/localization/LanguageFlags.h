#pragma once
// LanguageFlags: the flag pictures of the language picker, painted in code: stripes or
// a cross in the colours of a country where the language is spoken; a plain grey
// picture for the languages without one. Each sprite is named after its language, as
// LangButton expects.

#include <memory>
#include <vector>

#include "content/localization/Languages.h"
#include "engine/ui/Sprite.h"

namespace content {

class LanguageFlags {
 public:
  static constexpr int kWidth = 60;
  static constexpr int kHeight = 40;

  static std::shared_ptr<engine::Sprite> Flag(Languages::Language language);
  // The flags of the languages with one of their own, in the order of the enumeration.
  static std::vector<std::shared_ptr<engine::Sprite>> All();
};

}  // namespace content
