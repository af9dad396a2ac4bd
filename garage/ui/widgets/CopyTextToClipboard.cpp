/*
 * Reads the field's text at the moment of the tap; with no field set, a tap does nothing.
 */
#include "garage/ui/widgets/CopyTextToClipboard.h"

#include "engine/device/Clipboard.h"
#include "engine/ui/Text.h"

namespace garage {

void CopyTextToClipboard::OnPointerClick(engine::PointerEventData& /*data*/) {
  if (clipboardTextField) engine::Clipboard::SetText(clipboardTextField->text());
}

}  // namespace garage
