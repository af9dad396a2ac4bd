#pragma once
// LanguageText: the older twin of LanguageTextKey, keyed by a member of AliasNames
// (the member's name is the key); a missing key shows "####".
// Deprecated. Use Localized Text (LanguageTextKey).

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "content/localization/LocalizedTextBehaviour.h"

namespace content {

class LanguageText : public LocalizedTextBehaviour {
 public:
  enum class AliasNames : std::int32_t { play_btn = 0 };

  AliasNames alias = AliasNames::play_btn;

  void Refresh(Languages::Language any_lang) override;
};

}  // namespace content

template <>
struct framework::EnumMembers<content::LanguageText::AliasNames> {
  static constexpr std::array<std::pair<content::LanguageText::AliasNames, std::string_view>, 1> list{
      {{content::LanguageText::AliasNames::play_btn, "play_btn"}}};
};
