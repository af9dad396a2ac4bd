#include "app/StartFlow.h"

#include "app/RideSetup.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/SceneLoader.h"
#include "content/scenes/wyn/SceneLoaderBase.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/core/SceneManager.h"
#include "framework/timing/RoutineHandler.h"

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

// From "Menu", once its switch has ended, on to the ride (the menu's play button does
// this once the menu has one).
engine::Routine RideFromMenu(std::string map, std::string car) {
  co_await engine::WaitUntil([] {
    return engine::SceneManager::GetActiveScene().Name() == "Menu" && !content::SceneLoader::IsSwitching() &&
           !content::wyn::SceneLoaderBase::IsLoadingLevel();
  });
  SwitchTo(map, car);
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
    // The menu's multiplayer view takes it on from there (MultiplayerRun).
    S().destination = "Menu";
  } else if (PlaysRide(options)) {
    S().destination = RideSetup::DefaultScene();
    engine::Engine::AddStartupHook(engine::StartupPhase::AfterSceneLoad, "StartFlow.RideFromMenu", [car] {
      framework::RoutineHandler::Start(RideFromMenu(RideSetup::DefaultScene(), car), false);
    });
  } else {
    S().destination = "Menu";
  }
}

std::string StartFlow::Destination() { return S().destination; }

bool StartFlow::Arrived() {
  const content::LoadingScreen* screen = content::LoadingScreen::Instance();
  return engine::SceneManager::GetActiveScene().Name() == S().destination && !content::SceneLoader::IsSwitching() &&
         !content::wyn::SceneLoaderBase::IsLoadingLevel() && !(screen && screen->IsShown());
}

}  // namespace app
