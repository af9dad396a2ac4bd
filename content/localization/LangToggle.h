#pragma once
// LangToggle: one language of the picker on a toggle of its object. A language the
// project does not offer hides the toggle's object. Waking shows the current language
// switched on without switching language; switching it on afterwards sets its language
// (switching off does nothing: the toggle group turns the previous one off).

#include "content/localization/Languages.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace content {

class LangToggle : public engine::Behaviour {
 public:
  Languages::Language lang = Languages::Language::None;

  // Set lang before the object first becomes active: waking reads it.
  void Awake() override;
  void OnValueChanged(bool enabled);

 private:
  engine::Ref<engine::Toggle> toggle;
};

}  // namespace content
