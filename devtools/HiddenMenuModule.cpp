/*
 * Lists the blocks that the developer tools add to the hidden menu, each named by its class and
 * its static AddBlockToHiddenMenu.
 */
#include "devtools/HiddenMenuModule.h"

#include "devtools/DevToolsMenuBlock.h"
#include "devtools/RemoteContentDebugMenuBlock.h"

namespace devtools {

std::vector<framework::Extension> HiddenMenuModule() {
  using framework::HiddenMenuExtension;
  // HiddenCarsDebug and HiddenSettingsDebug return y unchanged, so they are registered like the
  // others but take up no height.
  return {
      HIDDEN_MENU_EXTENSION(HiddenMenuExtension::GUIBlock, 0, devtools::RemoteContentDebugMenuBlock,
                            AddBlockToHiddenMenu),
      HIDDEN_MENU_EXTENSION(HiddenMenuExtension::GUIBlock, 0, devtools::HiddenCarsDebug, AddBlockToHiddenMenu),
      HIDDEN_MENU_EXTENSION(HiddenMenuExtension::GUIBlock, 0, devtools::HiddenSettingsDebug, AddBlockToHiddenMenu),
      HIDDEN_MENU_EXTENSION(HiddenMenuExtension::GUIBlock, -10, devtools::DevToolsMenuBlock, AddBlockToHiddenMenu),
  };
}

}  // namespace devtools
