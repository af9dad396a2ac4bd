/*
 * Acts on a click only after Init, clearing `valid` before BundlesManager starts the update.
 */
#include "content/bundles/UpdateAssetBundlesButton.h"

#include "content/bundles/BundlesManager.h"

namespace content {

void UpdateAssetBundlesButton::OnPointerClick(engine::PointerEventData&) {
  if (!valid) return;
  valid = false;
  BundlesManager::UpdateAndReloadAllBundles();
}

}  // namespace content
