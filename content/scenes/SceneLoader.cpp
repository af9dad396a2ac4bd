/*
 * Starts scene changes by wrapping the target in a SceneLoadingOperation and giving it to the
 * loading screen as a queue of one. The screen's task is kept in the run state, and IsSwitching
 * reads it to turn away a second switch until the first has ended, including the screen's closing
 * wait.
 */
#include "content/scenes/SceneLoader.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "content/scenes/LoadingScreen.h"
#include "content/scenes/SceneLoadingOperation.h"
#include "content/scenes/TransitionHandler.h"
#include "engine/core/Debug.h"
#include "engine/core/RunState.h"

namespace content {

namespace {

struct SwitchState {
  engine::Task running;
};
SwitchState& S() { return engine::RunState<SwitchState>(); }

// A refusal is logged and answered as a faulted task, not thrown, and leaves the stored running
// task alone.
engine::Task Refused(const std::string& message) {
  engine::Debug::LogError(message);
  return engine::Task::FromException(std::make_exception_ptr(std::logic_error(message)));
}

engine::Task Switch(std::shared_ptr<SceneLoadingOperation> operation, bool autoHide) {
  // The transition is asked as well, since TransitionViaEmpty can be called without going through
  // this loader.
  if (SceneLoader::IsSwitching() || TransitionHandler::IsRunning()) {
    return Refused("There is still a transition to the scene, so the next transition is impossible!");
  }
  LoadingScreen* screen = LoadingScreen::Instance();
  if (!screen) return Refused("The scene switch to '" + operation->SceneName() + "' needs the loading screen");
  std::vector<std::shared_ptr<ILoadingOperation>> queue{operation};
  S().running = screen->Load(std::move(queue), autoHide);
  return S().running;
}

}  // namespace

engine::Task SceneLoader::SwitchToScene(const std::string& sceneName, bool autoHide) {
  return Switch(std::make_shared<SceneLoadingOperation>(sceneName), autoHide);
}

engine::Task SceneLoader::SwitchToScene(int sceneBuildIndex) {
  return Switch(std::make_shared<SceneLoadingOperation>(sceneBuildIndex), true);
}

bool SceneLoader::IsSwitching() { return !S().running.IsCompleted(); }

}  // namespace content
