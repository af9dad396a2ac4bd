/*
 * Connects the modules to the engine in one fixed sequence: settings from the command line first,
 * then scenes and their build list, object templates, the diagnostics menu's modules and the
 * start-up hooks. Other code later finds these by name or through the hooks, so a new scene or
 * template has to be registered here before the engine boots.
 */
#include "app/Game.h"

#include <string>
#include <vector>

#include "app/DemoScenes.h"
#include "app/RenderDemo.h"
#include "app/StartFlow.h"
#include "app/SystemsTemplate.h"
#include "content/HiddenMenuModule.h"
#include "content/localization/LanguagePickerTemplates.h"
#include "content/remote/PreloaderScene.h"
#include "devtools/HiddenMenuModule.h"
#include "devtools/showroom/ShowroomScenes.h"
#include "driving/car/PlayerCarTemplates.h"
#include "driving/hunting/HunterTargetTemplates.h"
#include "driving/maps/MapSceneBuilder.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "engine/core/SceneManager.h"
#include "framework/hiddenmenu/HiddenMenuExtension.h"
#include "framework/hiddenmenu/HiddenMenuModule.h"
#include "framework/startup/Startup.h"
#include "garage/carselection/PreviewCarTemplates.h"
#include "garage/menu/MenuSceneBuilder.h"
#include "multiplayer/replica/ReplicaCarTemplates.h"
#include "platform/PlatformSettings.h"

namespace app {

void RegisterGame(const CommandLine& options) {
  using engine::SceneManager;
  if (!options.roomServerHost.empty()) {
    // Works on a copy and puts it back whole, so the settings other than the room server's host
    // and port keep their values. Without --room-server nothing is touched.
    platform::PlatformSettings settings = platform::PlatformSettings::Get();
    settings.rooms.host = options.roomServerHost;
    settings.rooms.port = options.roomServerPort;
    platform::PlatformSettings::Set(settings);
  }
  // Builds nothing: it is only the empty scene a run starts in before the start-up code moves on.
  SceneManager::RegisterScene("InitScene", [](engine::Scene) {});
  // The first scene of the project settings: the remote content preloader.
  SceneManager::RegisterScene(content::PreloaderScene::scene_name, &content::PreloaderScene::Build);
  SceneManager::RegisterScene(garage::MenuSceneBuilder::kSceneName,
                              [](engine::Scene) { garage::MenuSceneBuilder::Build(); });
  // The order gives the scenes their place in the list: InitScene at 0, the preloader at 1, the
  // menu at 2 and the maps from 3 on. Put new scenes where they do not shift the ones that are
  // counted on.
  std::vector<std::string> buildList = {"InitScene", content::PreloaderScene::scene_name,
                                        garage::MenuSceneBuilder::kSceneName};
  // One call both registers the map scenes and returns their names, so it must run before the list
  // is handed over.
  for (std::string& map : driving::MapSceneBuilder::RegisterMapScenes()) buildList.push_back(std::move(map));
  SceneManager::SetBuildList(std::move(buildList));
  driving::TrafficCarTemplates::Register();
  driving::PlayerCarTemplates::Register();
  multiplayer::ReplicaCarTemplates::Register();
  garage::PreviewCarTemplates::Register();
  driving::HunterTargetTemplates::Register();
  content::LanguagePickerTemplates::Register();
  RegisterSystemsTemplate();
  // The modules whose operations the hidden diagnostics menu shows.
  framework::HiddenMenuExtensions::RegisterModule("framework", &framework::HiddenMenuModule);
  framework::HiddenMenuExtensions::RegisterModule("content", &content::HiddenMenuModule);
  framework::HiddenMenuExtensions::RegisterModule("devtools", &devtools::HiddenMenuModule);
  devtools::ShowroomScenes::Register();
  // Before the framework's hooks: a scene given on the command line leaves "InitScene"
  // before the framework's move to the first scene looks at it.
  StartFlow::Register(options);
  framework::RegisterStartup();
  RegisterRenderDemo();
  RegisterDemoScenes();
}

}  // namespace app
