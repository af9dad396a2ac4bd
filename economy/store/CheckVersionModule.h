#pragma once
// CheckVersionModule: the version-check hook. OnVersionChecked carries a checked
// version text to whoever listens; the check itself offers no update in this build.

#include <string>

#include "engine/core/Event.h"

namespace economy {

class CheckVersionModule {
 public:
  static engine::Event<const std::string&> OnVersionChecked;
  static bool IsAvailableUpdateApp() { return false; }
};

}  // namespace economy
