#pragma once
// LoadingScreenLayout: the loading screen's canvas, built in code from the data asset
// "UI/LoadingScreen": gradient backgrounds (one per hint), the hint line with its
// icon, the progress bar and the percentage. A missing or malformed asset is logged
// and one plain background is used.

#include "content/scenes/LoadingScreen.h"
#include "engine/core/Transform.h"

namespace content {

class LoadingScreenLayout {
 public:
  static constexpr const char* asset_path = "UI/LoadingScreen";
  static constexpr int sorting_order = 30000;  // above the game's screens, below the service canvas

  // The canvas object "LoadingScreen" under the parent, with its LoadingScreen component.
  static LoadingScreen* Build(engine::Transform* parent);
};

}  // namespace content
