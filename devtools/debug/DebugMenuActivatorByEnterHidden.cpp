#include "devtools/debug/DebugMenuActivatorByEnterHidden.h"

#include "devtools/debug/Buffer.h"
#include "framework/hiddenmenu/HiddenInformation.h"

namespace devtools {

void DebugMenuActivatorByEnterHidden::Update() {
  // Checking the flag as well keeps EnableDebug, and with it the event, from repeating in each
  // frame the menu stays open.
  if (framework::HiddenInformation::isOpened() && !Buffer::DebugEnabled()) Buffer::EnableDebug();
}

}  // namespace devtools
