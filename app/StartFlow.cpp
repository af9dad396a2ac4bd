#include "app/StartFlow.h"

#include "app/MenuPlayer.h"
#include "app/MultiplayerRun.h"
#include "app/RideSetup.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/SceneLoader.h"
#include "content/scenes/wyn/SceneLoaderBase.h"
#include "driving/maps/MapConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunState.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "framework/timing/RoutineHandler.h"
#include "garage/carselection/CarSelectionHandler.h"
#include "garage/mapselection/MapSelectionHandler.h"
#include "garage/menu/MenuManager.h"
#include "garage/menu/MenuSceneBuilder.h"
#include "garage/views/ScreenView.h"
#include "garage/views/ScreenViewManager.h"

namespace app {

namespace {

struct FlowState {
  std::string destination = "Menu";
};
FlowState& S() { return engine::RunState<FlowState>(); }

void SwitchTo(const std::string& scene, const std::string& car) {
  if (RideSetup::IsMap(scene)) RideSetup::Prepare(scene, car.empty() ? RideSetup::DefaultCar() : car);
  content::SceneLoader::SwitchToScene(scene, true);
}

// From the menu, as a player goes: play on the main view, then select and go on the map chooser
// (with the car of --car when one is given).
engine::Routine RideFromMenu(std::string car) {
  const engine::WaitUntil mainView([] { return MenuPlayer::ReachMainView(); });
  co_await mainView;
  if (!MenuPlayer::Tap("PlayButton")) co_return;
  const engine::WaitUntil mapChooser([] { return MenuPlayer::IsShownOnTop("MapSelectionView"); });
  co_await mapChooser;
  if (!car.empty()) garage::CarSelectionHandler::ApplyCarToSession(car);
  // The map the chooser shows (the player's last one) is selected, then ridden; when
  // the player may not ride it, the first map they may.
  garage::MenuManager* menu = garage::MenuManager::Instance();
  if (garage::MapSelectionHandler* maps = menu ? menu->m_mapSelectionHandler.Get() : nullptr) {
    const auto& offer = maps->LoadedMaps();
    for (int i = 0; i < static_cast<int>(offer.size()); ++i) {
      auto shown = maps->GetShownMap();
      if (shown && garage::MapSelectionHandler::IsUsable(*shown)) break;
      MenuPlayer::Tap("MapNextButton");
    }
  }
  MenuPlayer::Tap("MapSelectButton");
  if (auto map = menu && menu->m_mapSelectionHandler ? menu->m_mapSelectionHandler->GetSelectedMap() : nullptr) {
    S().destination = map->sceneName();
  }
  MenuPlayer::Tap("GoButton");
}

}  // namespace

bool StartFlow::PlaysRide(const CommandLine& options) {
  if (options.mp.mode != MultiplayerChoice::Mode::None) return true;
  if (!options.scene.empty()) return RideSetup::IsMap(options.scene);
  return options.headless && (!options.frames || options.seconds.has_value());
}

void StartFlow::Register(const CommandLine& options) {
  const std::string scene = options.scene;
  const std::string car = options.car;
  if (!scene.empty()) {
    S().destination = scene;
    engine::Engine::AddStartupHook(engine::StartupPhase::AfterSceneLoad, "StartFlow.DirectScene",
                                   [scene, car] { SwitchTo(scene, car); });
  } else if (options.mp.mode != MultiplayerChoice::Mode::None) {
    // The menu's multiplayer view takes it on from there; the room names the map.
    S().destination.clear();
    const MultiplayerChoice mp = options.mp;
    engine::Engine::AddStartupHook(engine::StartupPhase::AfterSceneLoad, "StartFlow.RoomFromMenu", [mp, car] {
      framework::RoutineHandler::Start(MultiplayerRun::FromMenu(mp, car), false);
    });
  } else if (PlaysRide(options)) {
    // The map chooser's map, known once the menu has it.
    S().destination = RideSetup::DefaultScene();
    engine::Engine::AddStartupHook(engine::StartupPhase::AfterSceneLoad, "StartFlow.RideFromMenu", [car] {
      framework::RoutineHandler::Start(RideFromMenu(car), false);
    });
  } else {
    S().destination = "Menu";
  }
}

std::string StartFlow::Destination() { return S().destination; }

void StartFlow::SetDestination(const std::string& scene) { S().destination = scene; }

bool StartFlow::Arrived() {
  const content::LoadingScreen* screen = content::LoadingScreen::Instance();
  return engine::SceneManager::GetActiveScene().Name() == S().destination && !content::SceneLoader::IsSwitching() &&
         !content::wyn::SceneLoaderBase::IsLoadingLevel() && !(screen && screen->IsShown());
}

}  // namespace app
