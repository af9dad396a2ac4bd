#include "app/Game.h"

#include "app/DemoScenes.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"

namespace app {

void RegisterGame(const CommandLine& options) {
  using engine::SceneManager;
  SceneManager::RegisterScene("InitScene", [](engine::Scene) {});
  RegisterDemoScenes();
  SceneManager::SetBuildList({"InitScene"});
  // --scene NAME starts in that scene instead.
  if (!options.scene.empty()) {
    if (SceneManager::IsRegistered(options.scene)) {
      SceneManager::SetBuildList({options.scene});
    } else {
      engine::Debug::LogError("No scene named '" + options.scene + "'");
    }
  }
}

}  // namespace app
