#include "app/Game.h"

#include "app/RenderDemo.h"

#include "engine/core/SceneManager.h"

namespace app {

void RegisterGame(const CommandLine& /*options*/) {
  using engine::SceneManager;
  SceneManager::RegisterScene("InitScene", [](engine::Scene) {});
  SceneManager::SetBuildList({"InitScene"});
  RegisterRenderDemo();
}

}  // namespace app
