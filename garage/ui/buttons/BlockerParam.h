#pragma once
// BlockerParam: one scene object that blocks a control, with a free text kept for
// debugging.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace garage {

struct BlockerParam {
  BlockerParam(engine::GameObject* blocker, std::string debugReason)
      : goBlocker(blocker), reason(std::move(debugReason)) {}

  engine::Ref<engine::GameObject> goBlocker;
  std::string reason;
};

}  // namespace garage
