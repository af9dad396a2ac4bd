#pragma once
// LanguageTextKey: shows the text of a key in the current language on the text widget
// of its object, and shows it again whenever a language is made ready. A missing key
// shows the text the widget was authored with; a widget authored empty shows "####".
// It refreshes while enabled only; a hidden one catches up when it is shown again.

#include <string>

#include "content/localization/LocalizedTextBehaviour.h"

namespace content {

class LanguageTextKey : public LocalizedTextBehaviour {
 public:
  std::string text_key;
  // The fallback text; taken from the widget's text at the first refresh when empty.
  std::string defaultValue;

  void Refresh(Languages::Language any_lang) override;
};

}  // namespace content
