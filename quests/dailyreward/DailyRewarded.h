#pragma once
// DailyRewarded: the daily login reward's dialog, first in the menu's start-up dialog
// queue. The day's offer (its tiles, the gift and the notification) is not in the
// game yet: the dialog has nothing to show, so Show closes it at once and the queue
// goes on.

#include "engine/core/Behaviour.h"
#include "garage/menu/IDialog.h"

namespace quests {

class DailyRewarded : public engine::Behaviour, public garage::IDialog {
 public:
  void Show() override;
  void Close() override;
};

}  // namespace quests
