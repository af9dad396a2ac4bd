/*
 * Writes a result row's two texts; a missing text is skipped without breaking the chain, since
 * each setter still returns the row.
 */
#include "driving/ui/UIRestartPanelViewItem.h"

#include "engine/ui/Text.h"

namespace driving {

UIRestartPanelViewItem& UIRestartPanelViewItem::SetAmountText(const std::string& text) {
  if (_textAmount) _textAmount->SetText(text);
  return *this;
}

UIRestartPanelViewItem& UIRestartPanelViewItem::SetMoneyText(const std::string& text) {
  if (_textMoney) _textMoney->SetText(text);
  return *this;
}

}  // namespace driving
