#pragma once
// IDialog: a dialog of the menu's start-up queue (the daily login reward, the return
// reward) or a speed-unit dialog. Show shows it, Close closes it; it raises Closed
// when it is done, also inside Show when it has nothing to show.

#include "engine/core/Event.h"

namespace garage {

class IDialog {
 public:
  virtual ~IDialog() = default;

  engine::Event<> Closed;

  virtual void Show() = 0;
  virtual void Close() = 0;
};

}  // namespace garage
