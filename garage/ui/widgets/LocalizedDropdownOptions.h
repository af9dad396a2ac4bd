#pragma once
// LocalizedDropdownOptions: the options of the dropdown on its object in the player's
// language, one text key (with its English default) per option. It writes them when
// enabled and again whenever a language is made ready, keeping the chosen option and
// telling no listener.

#include <string>
#include <vector>

#include "content/localization/Languages.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Dropdown;
}

namespace garage {

class LocalizedDropdownOptions : public engine::Behaviour {
 public:
  struct Option {
    std::string key;
    std::string defaultText;
  };

  engine::Ref<engine::Dropdown> m_dropdown;  // taken from its own object when empty
  std::vector<Option> m_options;

  // The option texts in the current language, in order.
  std::vector<std::string> Texts() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh(content::Languages::Language any_lang);
};

}  // namespace garage
