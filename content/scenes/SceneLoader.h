#pragma once
// SceneLoader: the game's one way to change scene after start-up. A switch shows the
// LoadingScreen and runs one SceneLoadingOperation through the "Empty" scene; with
// autoHide the screen hides a second after the load, otherwise the next scene hides
// it (the menu does).
//
// One switch at a time: a second one while a switch runs is refused with the
// framework loader's message and answers a faulted task; so is a switch without a
// registered LoadingScreen. Main thread only.

#include <string>

#include "engine/core/Task.h"

namespace content {

class SceneLoader {
 public:
  static engine::Task SwitchToScene(const std::string& sceneName, bool autoHide);
  static engine::Task SwitchToScene(int sceneBuildIndex);
  // A switch runs (from its start to the end of its loading-screen run).
  static bool IsSwitching();
};

}  // namespace content
