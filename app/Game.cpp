#include "app/Game.h"

#include <string>
#include <vector>

#include "app/DemoScenes.h"
#include "app/RenderDemo.h"
#include "app/SystemsTemplate.h"
#include "content/localization/LanguagePickerTemplates.h"
#include "driving/car/PlayerCarTemplates.h"
#include "driving/maps/MapSceneBuilder.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "engine/core/SceneManager.h"
#include "framework/startup/Startup.h"
#include "garage/menu/MenuSceneBuilder.h"

namespace app {

void RegisterGame(const CommandLine& /*options*/) {
  using engine::SceneManager;
  SceneManager::RegisterScene("InitScene", [](engine::Scene) {});
  SceneManager::RegisterScene(garage::MenuSceneBuilder::kSceneName, [](engine::Scene) { garage::MenuSceneBuilder::Build(); });
  std::vector<std::string> buildList = {"InitScene", "Menu"};
  for (std::string& map : driving::MapSceneBuilder::RegisterMapScenes()) buildList.push_back(std::move(map));
  SceneManager::SetBuildList(std::move(buildList));
  driving::TrafficCarTemplates::Register();
  driving::PlayerCarTemplates::Register();
  content::LanguagePickerTemplates::Register();
  RegisterSystemsTemplate();
  framework::RegisterStartup();
  RegisterRenderDemo();
  RegisterDemoScenes();
}

}  // namespace app
