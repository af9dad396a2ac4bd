/*
 * Settles once, on waking, whether the component runs Init or destroys itself.
 */
#include "content/bundles/BundleBehaviour.h"

#include "framework/settings/WYNSettings.h"

namespace content {

void BundleBehaviour::Awake() {
  if (framework::WYNSettings::AllowedAssetBundles()) {
    Init();
  } else {
    engine::Object::Destroy(this);
  }
}

}  // namespace content
