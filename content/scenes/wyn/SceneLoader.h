#pragma once
// content::wyn::SceneLoader: the framework's scene loader spoken to in Scenes members,
// with the scene-changed event of that enumeration. (The game's own scene changes go
// through content::SceneLoader.)

#include <string>

#include "content/scenes/TransitionMethod.h"
#include "content/scenes/wyn/SceneLoaderBase.h"
#include "content/scenes/wyn/Scenes.h"

namespace content::wyn {

class SceneLoader : public SceneLoaderBase {
 public:
  using OnSceneLoadedDelegate = engine::Action<Scenes, Scenes>;

  // The first subscriber hooks the engine's active-scene change; the last one to go unhooks it.
  static void AddOnSceneLoaded(OnSceneLoadedDelegate handler);
  static void RemoveOnSceneLoaded(const OnSceneLoadedDelegate& handler);
  static void SceneLoadedReady(engine::Scene left, engine::Scene entered);

  static Scenes GetCurrentScene();
  static Handler SwitchToScene(Scenes scene, float fade_duration);
  static Handler SwitchToScene(Scenes scene, float fade_duration, engine::LoadSceneMode mode);
  static Handler SwitchToScene(Scenes scene, TransitionMethod method, float fade_duration, engine::LoadSceneMode mode);
  static Handler SimulateTransition(engine::Action<> on_screen_obscured, bool show_ads, float duration);
  static Scenes ToScenes(const std::string& name);
};

}  // namespace content::wyn
