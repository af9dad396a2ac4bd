#include "app/Game.h"

#include "app/RenderDemo.h"
#include "app/SystemsTemplate.h"
#include "engine/core/SceneManager.h"
#include "framework/startup/Startup.h"

namespace app {

void RegisterGame(const CommandLine& /*options*/) {
  using engine::SceneManager;
  SceneManager::RegisterScene("InitScene", [](engine::Scene) {});
  // The first scene of the project settings; an empty placeholder until the menu lands.
  SceneManager::RegisterScene("Menu", [](engine::Scene) {});
  SceneManager::SetBuildList({"InitScene", "Menu"});
  RegisterSystemsTemplate();
  framework::RegisterStartup();
  RegisterRenderDemo();
}

}  // namespace app
