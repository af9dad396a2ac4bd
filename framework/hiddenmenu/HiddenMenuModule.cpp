/*
 * Lists the framework's Utility controls for the hidden menu; priority 100 puts the debug toggle
 * ahead of the unlock toggle at 0, whatever their order here.
 */
#include "framework/hiddenmenu/HiddenMenuModule.h"

#include "framework/logging/WYNDebugExtensions.h"
#include "framework/settings/WYNSettings.h"

namespace framework {

std::vector<Extension> HiddenMenuModule() {
  return {
      HIDDEN_MENU_EXTENSION(HiddenMenuExtension::Utility, 100, framework::WYNDebugExtensions,
                            AddDebugToggleToHiddenMenu),
      HIDDEN_MENU_EXTENSION(HiddenMenuExtension::Utility, 0, framework::WYNSettings, AddUnlockProgressToHiddenMenu),
  };
}

}  // namespace framework
