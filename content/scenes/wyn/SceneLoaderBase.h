#pragma once
// SceneLoaderBase: the framework's scene loader. It owns the one transition that may
// run at a time (a second one is refused), the list of work items (ILoadable) that a
// transition waits for, and the scene offers asked at every transition. At start-up it
// makes the jump from "InitScene" to the project's first scene. Every later scene
// change of the game goes through the game's own SceneLoader (content/scenes), which
// shares nothing with this one.
//
// Events: OnScreenObscured (the fade has covered the old scene) and
// OnLoadProgressChange (0 to 1). Lines go to the SceneLoader log channel. Main thread
// only; the state lives for one engine run.

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/TransitionMethod.h"
#include "content/scenes/wyn/ILoadable.h"
#include "content/scenes/wyn/ISceneOffer.h"
#include "engine/core/Action.h"
#include "engine/core/SceneManager.h"
#include "framework/events/EventAccessor.h"

namespace content::wyn {

class TransitionHandler;

class SceneLoaderBase {
 public:
  static constexpr const char* zero_scene = "InitScene";
  static constexpr const char* none_scene = "None";
  static constexpr const char* transition_simulation = "Simulation-Scene";

  using Handler = std::shared_ptr<TransitionHandler>;

  // The start-up hook after the first scene: from "InitScene", switches to the first
  // scene of the settings at the end of the frame.
  static void StaticAwake();
  static void SwithToFirstScene();

  // A fade duration below 0 means the settings' transition_duration. Each answers the
  // registered transition after the call (the running one when this one was refused).
  static Handler SwitchToScene(const std::string& target, float fade_duration);
  static Handler SwitchToScene(const std::string& target, float fade_duration, engine::LoadSceneMode mode);
  static Handler SwitchToScene(const std::string& target, TransitionMethod method, float fade_duration,
                               engine::LoadSceneMode mode);
  static Handler SwitchViaEmpty(const std::string& target);
  static Handler SimulateTransition(engine::Action<> screen_changed, engine::Action<> show_ads, float duration);
  static Handler SimulateTransition(const std::string& name, engine::Action<> screen_changed, float duration);
  static Handler ApplyTransition(Handler handler);

  static bool IsLoadingLevel();
  static const Handler& GetTransitionHandler();
  static void CompleteTransition();
  static void ScreenObscured();
  static void ChangeLoadProgress(float progress);

  static std::string GetCurrentSceneName();
  static std::string GetStringCurrentScene() { return GetCurrentSceneName(); }
  static std::string GetTargetSceneName();
  static void SetTargetScene(const std::string& scene);
  static std::string GetSuspendedSceneName();
  static std::string GetPreviousSceneName();
  static bool IsSceneActive(const std::string& scene);
  static bool IsSceneLoaded(const std::string&) { return false; }

  // Work items. Adding ignores null and done items; removing by identifier disposes
  // every entry with it.
  static void AddLoadable(std::shared_ptr<ILoadable> loadable);
  static void RemoveLoadable(const std::shared_ptr<ILoadable>& loadable);
  static void RemoveLoadable(const std::string& identifier);
  template <typename T>
  static std::shared_ptr<T> FindLoadable() {
    for (const auto& item : Loadables()) {
      if (auto typed = std::dynamic_pointer_cast<T>(item)) return typed;
    }
    return nullptr;
  }
  // True while an entry is not done; when none is, the list is emptied.
  static bool IsResourcesAreWaiting();
  // The runner of the waiting items, to run to its end; empty (logged) when nothing waits.
  static engine::Routine LoadResourcesAction();
  static const std::vector<std::shared_ptr<ILoadable>>& Loadables();

  // Scene offers: kept sorted by ascending priority, asked from the highest.
  static void AddOffer(std::shared_ptr<ISceneOffer> offer);
  static void RemoveOffer(const std::shared_ptr<ISceneOffer>& offer);
  template <typename T>
  static void RemoveOffers() {
    RemoveOffersIf([](const ISceneOffer& o) { return dynamic_cast<const T*>(&o) != nullptr; });
  }
  template <typename T>
  static std::shared_ptr<T> FindOffer() {
    for (const auto& offer : Offers()) {
      if (auto typed = std::dynamic_pointer_cast<T>(offer)) return typed;
    }
    return nullptr;
  }
  static void InitializeSceneOffers();
  static OfferReply CheckAllOffers(const std::string& current_scene, const std::string& target_scene);
  // The offer list, built when needed.
  static const std::vector<std::shared_ptr<ISceneOffer>>& Offers();

  static framework::EventAccessor<> OnScreenObscured();
  static framework::EventAccessor<float> OnLoadProgressChange();

  static std::string first_scene();
  static float transition_duration();

 private:
  friend class LoadResources;
  static std::vector<std::shared_ptr<ILoadable>>& MutableLoadables();
  static void RemoveOffersIf(bool (*match)(const ISceneOffer&));
  static void UpdatePreviousScene(const std::string& current_scene);
};

}  // namespace content::wyn
