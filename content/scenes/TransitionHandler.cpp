/*
 * Replaces the active scene by way of an empty one and reports progress on the way.
 * TransitionViaEmpty_Internal makes the empty scene active, unloads the old scene through
 * WaitForCompletion and then loads the target through LoadThroughCatalog, with a second attempt
 * for the fallback scene. These steps add to one shared s_progress, which Raise sends out together
 * with the step's own progress, and RunningGuard resets the shared state at the end.
 */
#include "content/scenes/TransitionHandler.h"

#include <stdexcept>

#include "economy/analytics/AnalyticsManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/RunState.h"
#include "engine/core/SceneManager.h"
#include "framework/utils/Utils.h"
#include "platform/content/ContentCatalog.h"

namespace content {

namespace {

struct TransitionState {
  std::shared_ptr<engine::AsyncOperation> s_loadOperation;
  float s_progress = 0.0f;
  bool running = false;
  engine::Event<float> progressChanged;
  engine::Event<float> localProgressChanged;
};

TransitionState& S() { return engine::RunState<TransitionState>(); }

// s_progress must be brought up to date before this call, as it is sent along with the step's own
// value.
void Raise(float local) {
  S().localProgressChanged.Invoke(local);
  S().progressChanged.Invoke(S().s_progress);
}

std::string Describe(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown error";
}

// Loads the scene through the catalogue, following its progress; answers the failure, if any.
engine::Routine LoadThroughCatalog(const std::string& sceneName, std::exception_ptr& failure) {
  // Both parameters are references, so the caller must await this routine directly and keep the
  // name and the failure slot alive until it ends.
  std::shared_ptr<platform::ContentOperation> load = platform::ContentCatalog::Current().LoadSceneAsync(
      sceneName, engine::LoadSceneMode::Single, true, 100);
  float last = 0.0f;
  while (load && !load->IsDone()) {
    const float c = load->PercentComplete();
    if (c != last) {
      // Each change takes its share of what is still missing. From 0.5, a load that goes 0, 0.5, 1
      // gives 0.5 + 0.5 * 0.5 = 0.75 and then 0.75 + 0.5 * 0.25 = 0.875, so the end value depends
      // on the number of steps.
      S().s_progress += (c - last) * (1.0f - S().s_progress);
      last = c;
      Raise(c);
    }
    co_await engine::NextFrame{};
  }
  if (!load) {
    failure = std::make_exception_ptr(platform::InvalidContentKey(sceneName));
  } else if (load->Status() == platform::ContentOperationStatus::Failed) {
    failure = load->OperationException() ? load->OperationException()
                                         : std::make_exception_ptr(std::runtime_error("the scene did not load"));
  }
}

// Ends the running transition's state however the routine ends.
struct RunningGuard {
  ~RunningGuard() {
    S().running = false;
    // No event is raised for this reset, so listeners keep the last value they were sent.
    S().s_progress = 0.0f;
    // The next transition may have nothing to unload and tests this pointer to find out, so an old
    // operation must not be left in it.
    S().s_loadOperation = nullptr;
  }
};

}  // namespace

float TransitionHandler::Progress() { return S().s_progress; }
bool TransitionHandler::IsRunning() { return S().running; }

framework::EventAccessor<float> TransitionHandler::progressChanged() {
  return {[](engine::Action<float> h) { S().progressChanged += std::move(h); },
          [](const engine::Action<float>& h) { S().progressChanged -= h; }};
}

framework::EventAccessor<float> TransitionHandler::localProgressChanged() {
  return {[](engine::Action<float> h) { S().localProgressChanged += std::move(h); },
          [](const engine::Action<float>& h) { S().localProgressChanged -= h; }};
}

engine::Task TransitionHandler::TransitionViaEmpty(const std::string& sceneName) {
  return engine::Task::Run(TransitionViaEmpty_Internal(sceneName));
}

engine::Routine TransitionHandler::WaitForCompletion(std::shared_ptr<engine::AsyncOperation> operation,
                                                     float globalProgressInfluence) {
  float p = 0.0f;
  while (operation && !operation->IsDone()) {
    if (operation->Progress() != p) {
      const float p1 = operation->Progress();
      S().s_progress += (p1 - p) * globalProgressInfluence;
      p = p1;
      Raise(p);
    }
    co_await engine::NextFrame{};
  }
  if (operation) {
    // Adds what came after the last poll, so that the whole weight is counted. With a weight of
    // 0.4 and progress seen at 0.3 before the end at 1, the parts are 0.12 and 0.28.
    S().s_progress += (operation->Progress() - p) * globalProgressInfluence;
    Raise(operation->Progress());
  }
}

// The name is taken by value because the routine can outlive the string that TransitionViaEmpty
// was given by reference.
engine::Routine TransitionHandler::TransitionViaEmpty_Internal(std::string sceneName) {
  TransitionState& s = S();
  s.running = true;
  RunningGuard guard;
  engine::Scene left = engine::SceneManager::GetActiveScene();
  engine::Debug::LogDebug("Scene switch: " + left.Name() + " -> " + sceneName + " (through " + empty_scene + ")");
  // Objects made while the old scene goes away land in the empty scene.
  engine::Scene empty = engine::SceneManager::GetSceneByName(empty_scene);
  if (!empty.IsLoaded()) empty = engine::SceneManager::CreateScene(empty_scene);
  if (empty.IsLoaded()) engine::SceneManager::SetActiveScene(empty);
  s.s_progress = empty_weight;
  s.progressChanged.Invoke(s.s_progress);
  // When the empty scene is already the active one there is nothing to unload; s_loadOperation
  // stays null and the unload's weight is added in one step below, so the target's load starts
  // from 0.5 either way.
  if (left.IsLoaded() && !(left == empty)) {
    s.s_loadOperation = engine::SceneManager::UnloadSceneAsync(left);
    if (!s.s_loadOperation) throw std::runtime_error("The scene '" + left.Name() + "' could not be unloaded");
  }
  s.localProgressChanged.Invoke(0.0f);
  if (s.s_loadOperation) {
    co_await WaitForCompletion(s.s_loadOperation, unload_weight);
  } else {
    s.s_progress += unload_weight;
    Raise(1.0f);
  }
  co_await engine::WaitForSecondsRealtime(empty_wait_seconds);

  // The failure comes back as a value because C++ does not allow co_await inside a catch block,
  // and the fallback has to be awaited.
  std::exception_ptr failure;
  co_await LoadThroughCatalog(sceneName, failure);
  if (failure) {
    const std::string reason = Describe(failure);
    engine::Debug::LogError("Scene '" + sceneName + "' failed to load: " + reason);
    economy::AnalyticsManager::Log("SceneLoadFailed", economy::FieldTable{{"scene", sceneName}, {"message", reason}});
    // The fallback scene is not tried a second time when it was itself the target.
    if (sceneName == fallback_scene) std::rethrow_exception(failure);
    engine::Debug::LogDebug(std::string("Scene switch: ") + empty_scene + " -> " + fallback_scene + " (in place of " +
                       sceneName + ")");
    std::exception_ptr fallbackFailure;
    co_await LoadThroughCatalog(fallback_scene, fallbackFailure);
    // If the fallback loads, the task ends without an error although another scene was asked for;
    // if not, the task carries the fallback's error and the first one is found only in the log and
    // analytics.
    if (fallbackFailure) {
      engine::Debug::LogError(std::string("Scene '") + fallback_scene + "' failed to load: " + Describe(fallbackFailure));
      std::rethrow_exception(fallbackFailure);
    }
  }
}

}  // namespace content
