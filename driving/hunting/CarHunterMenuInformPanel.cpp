/*
 * Passes the given text to the label, if one is set.
 */
#include "driving/hunting/CarHunterMenuInformPanel.h"

#include "engine/ui/Text.h"

namespace driving {

void CarHunterMenuInformPanel::SetText(const std::string& text) {
  if (_textCount) _textCount->SetText(text);
}

}  // namespace driving
