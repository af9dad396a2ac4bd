#pragma once
// UIRestartPanelViewItem: one row of the results panel: what the ride measured
// (_textAmount) and the coins the row earned (_textMoney). Either text may be absent;
// the setters then do nothing. They answer the row, so calls chain:
//
//   view->GetViewItem(PanelViewItemType::TimeOfTrip)->SetAmountText("60.9").SetMoneyText("300");

#include <string>

#include "driving/ui/PanelViewItemType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace driving {

class UIRestartPanelViewItem : public engine::Behaviour {
 public:
  PanelViewItemType _panelViewItemType = PanelViewItemType::CollectedMoney_Score;
  engine::Ref<engine::Text> _textMoney;
  engine::Ref<engine::Text> _textAmount;

  PanelViewItemType GetPanelViewItemType() const { return _panelViewItemType; }
  UIRestartPanelViewItem& SetAmountText(const std::string& text);
  UIRestartPanelViewItem& SetMoneyText(const std::string& text);
};

}  // namespace driving
