#pragma once
// LocalizedTextBehaviour: the base of the text widgets that follow the language. It
// takes the text widget of its object (adding one when there is none), refreshes when
// enabled and again each time a language is made ready, and stops listening while
// disabled; a derived widget says what its text is.

#include "content/localization/Languages.h"
#include "content/localization/LocalizationManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace content {

class LocalizedTextBehaviour : public engine::Behaviour {
 public:
  void Awake() override {
    engine::Text* widget = GetComponent<engine::Text>();
    text = widget ? widget : gameObject()->AddComponent<engine::Text>();
  }
  void OnEnable() override {
    Refresh(Languages::Language::None);
    LocalizationManager::OnLanguageLoaded() += Handler();
  }
  void OnDisable() override { LocalizationManager::OnLanguageLoaded() -= Handler(); }

  virtual void Refresh(Languages::Language any_lang) = 0;

 protected:
  engine::Ref<engine::Text> text;

 private:
  engine::Action<Languages::Language> Handler() {
    return engine::Action<Languages::Language>::Bind(this, &LocalizedTextBehaviour::Refresh);
  }
};

}  // namespace content
