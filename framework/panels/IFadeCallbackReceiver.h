#pragma once
// IFadeCallbackReceiver: hears the service fade (ServiceFade) darken the screen and
// clear it again. Receivers are held weakly, so one that is gone is skipped.

#include "framework/core/InterfaceRef.h"

namespace framework {

class IFadeCallbackReceiver : public WeaklyHeld {
 public:
  // The screen starts to go dark (a fade toward black has begun).
  virtual void OnScreenBeganToGetDark() = 0;
  // The fade has cleared and the screen is fully visible again.
  virtual void OnScreenBecameFullyVisible() = 0;
};

}  // namespace framework
