/*
 * Translates between Scenes members and the scene names that SceneLoaderBase works with, in both
 * directions. Switch calls turn the member into its name and go to the base; scene changes
 * reported by the engine come in through SceneLoadedReady, which turns both names into members and
 * passes them to the subscribers.
 */
#include "content/scenes/wyn/SceneLoader.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/RunState.h"
#include "framework/utils/Utils.h"

namespace content::wyn {

namespace {
struct SceneEventState {
  engine::Event<Scenes, Scenes> onSceneLoaded;
  // Kept so that the same action that was added to activeSceneChanged can be taken off again.
  engine::Action<engine::Scene, engine::Scene> hook;
};
SceneEventState& S() { return engine::RunState<SceneEventState>(); }
}  // namespace

Scenes SceneLoader::ToScenes(const std::string& name) { return framework::Utils::ToEnum<Scenes>(name, Scenes::None); }

void SceneLoader::AddOnSceneLoaded(OnSceneLoadedDelegate handler) {
  if (!handler) return;
  SceneEventState& s = S();
  // Has to be tested before the handler is added: an empty event is the sign that the engine hook
  // is not yet in place.
  if (s.onSceneLoaded.Empty()) {
    s.hook = engine::Action<engine::Scene, engine::Scene>(&SceneLoader::SceneLoadedReady);
    engine::SceneManager::activeSceneChanged += s.hook;
  }
  s.onSceneLoaded += std::move(handler);
}

void SceneLoader::RemoveOnSceneLoaded(const OnSceneLoadedDelegate& handler) {
  SceneEventState& s = S();
  s.onSceneLoaded -= handler;
  if (s.onSceneLoaded.Empty() && s.hook) {
    engine::SceneManager::activeSceneChanged -= s.hook;
    s.hook = {};
  }
}

void SceneLoader::SceneLoadedReady(engine::Scene left, engine::Scene entered) {
  if (S().onSceneLoaded.Empty()) return;
  S().onSceneLoaded.Invoke(ToScenes(left.Name()), ToScenes(entered.Name()));
}

Scenes SceneLoader::GetCurrentScene() { return ToScenes(GetCurrentSceneName()); }

SceneLoader::Handler SceneLoader::SwitchToScene(Scenes scene, float fade_duration) {
  return SceneLoaderBase::SwitchToScene(std::string(framework::EnumName(scene)), fade_duration);
}

// The base overload ignores mode, so this acts like the two-argument form.
SceneLoader::Handler SceneLoader::SwitchToScene(Scenes scene, float fade_duration, engine::LoadSceneMode mode) {
  return SceneLoaderBase::SwitchToScene(std::string(framework::EnumName(scene)), fade_duration, mode);
}

SceneLoader::Handler SceneLoader::SwitchToScene(Scenes scene, TransitionMethod method, float fade_duration,
                                                engine::LoadSceneMode mode) {
  return SceneLoaderBase::SwitchToScene(std::string(framework::EnumName(scene)), method, fade_duration, mode);
}

// A request for ads is only logged; the empty show_ads action makes the handler continue as soon
// as the screen is covered.
SceneLoader::Handler SceneLoader::SimulateTransition(engine::Action<> on_screen_obscured, bool show_ads, float duration) {
  if (show_ads) engine::Debug::LogError("Simulate Transition with Ads not supported. Required exist WYN.ADS module");
  return SceneLoaderBase::SimulateTransition(std::move(on_screen_obscured), engine::Action<>{}, duration);
}

}  // namespace content::wyn
