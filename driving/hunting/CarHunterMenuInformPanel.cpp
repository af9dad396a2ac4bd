#include "driving/hunting/CarHunterMenuInformPanel.h"

#include "engine/ui/Text.h"

namespace driving {

void CarHunterMenuInformPanel::SetText(const std::string& text) {
  if (engine::Text* label = _textCount.Get()) label->SetText(text);
}

}  // namespace driving
