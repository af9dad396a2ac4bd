/*
 * Builds a new list of two Utility entries on each call, each naming a class and the function of
 * it that adds a control to the menu.
 */
#include "content/HiddenMenuModule.h"

#include "content/audio/AudioControllerBase.h"
#include "content/bundles/BundlesManager.h"

namespace content {

std::vector<framework::Extension> HiddenMenuModule() {
  return {
      HIDDEN_MENU_EXTENSION(framework::HiddenMenuExtension::Utility, 0, content::BundlesManager,
                            AddReloadBundlesToHiddenMenu),
      HIDDEN_MENU_EXTENSION(framework::HiddenMenuExtension::Utility, 0, content::AudioControllerBase,
                            AddMuteMusicToHiddenMenu),
  };
}

}  // namespace content
