#pragma once
// DestroyWithDelay: destroys its object `seconds` after OnStart is called (wired to an
// event or called by the owner; no engine callback calls it).

#include "engine/core/Component.h"

namespace framework {

class DestroyWithDelay : public engine::Component {
 public:
  float seconds = 3.0f;

  void OnStart();
};

}  // namespace framework
