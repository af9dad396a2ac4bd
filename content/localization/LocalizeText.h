#pragma once
// LocalizeText: a text widget's per-language strings, kept with older screens. It
// takes the widget of its object when it wakes and never changes it: screens show
// localized texts through LanguageTextKey.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace content {

class LocalizeText : public engine::Behaviour {
 public:
  std::string English;
  std::string Russian;
  std::string Chinese;
  std::string Korean;
  std::string German;
  std::string French;
  std::string Italian;
  std::string Spanish;
  std::string Portuguese;
  std::string Arabic;
  std::string Turkish;
  std::string Romanian;
  std::string Uzbek;

  void Awake() override { text = GetComponent<engine::Text>(); }

 private:
  engine::Ref<engine::Text> text;
};

}  // namespace content
