#pragma once
// PreloaderScene: the scene that start-up opens after "InitScene": a title, the
// download's progress line and ring, the testers' debug panel (hidden unless the
// remote content debug mode is on) and the RemoteContentPreloader that moves on to
// "Menu".

#include "engine/core/Scene.h"

namespace content {

class PreloaderScene {
 public:
  static constexpr const char* scene_name = "Preloader";
  static void Build(engine::Scene scene);
};

}  // namespace content
