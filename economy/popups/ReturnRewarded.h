#pragma once
// ReturnRewarded: the return reward's dialog, after the daily reward in the menu's
// start-up dialog queue. The offer (the last ride's result and its doubling for an
// ad) is not in the game yet: the dialog has nothing to show, so Show closes it at
// once and the queue goes on.

#include "engine/core/Behaviour.h"
#include "garage/menu/IDialog.h"

namespace economy {

class ReturnRewarded : public engine::Behaviour, public garage::IDialog {
 public:
  void Show() override;
  void Close() override;
};

}  // namespace economy
