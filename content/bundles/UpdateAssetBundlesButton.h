#pragma once
// UpdateAssetBundlesButton: a click starts the bundle update (a new manifest, then the
// loaded bundles again with a reload of the scene), once per button.

#include "content/bundles/BundleBehaviour.h"
#include "engine/ui/EventHandlers.h"

namespace content {

class UpdateAssetBundlesButton : public BundleBehaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& data) override;
  bool valid = false;

 protected:
  void Init() override { valid = true; }
};

}  // namespace content
