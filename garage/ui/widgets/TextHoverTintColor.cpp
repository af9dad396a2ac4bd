/*
 * Recolours a text on pointer enter and exit; without a text set, both handlers do nothing.
 */
#include "garage/ui/widgets/TextHoverTintColor.h"

#include "engine/ui/Text.h"

namespace garage {

void TextHoverTintColor::OnPointerEnter(engine::PointerEventData& /*data*/) {
  if (text) text->SetColor(highlighted);
}

void TextHoverTintColor::OnPointerExit(engine::PointerEventData& /*data*/) {
  if (text) text->SetColor(normal);
}

}  // namespace garage
