#pragma once
// LanguageText: the older twin of LanguageTextKey, keyed by a member of AliasNames
// (the member's name is the key); a missing key shows "####".
// Deprecated. Use Localized Text (LanguageTextKey).

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "content/localization/Languages.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace content {

class LanguageText : public engine::Behaviour {
 public:
  enum class AliasNames : std::int32_t { play_btn = 0 };

  AliasNames alias = AliasNames::play_btn;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Refresh(Languages::Language any_lang);

 private:
  engine::Ref<engine::Text> text;
};

}  // namespace content

template <>
struct framework::EnumMembers<content::LanguageText::AliasNames> {
  static constexpr std::array<std::pair<content::LanguageText::AliasNames, std::string_view>, 1> list{
      {{content::LanguageText::AliasNames::play_btn, "play_btn"}}};
};
