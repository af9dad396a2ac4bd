/*
 * Takes a scene change through an empty scene, so the old scene is gone before the target comes
 * in. Preparation fades the screen, and the fade's callback starts the routine that unloads the
 * old scene. LoadAction then brings in the target and completes only when the transition is
 * allowed and the target is active. Both routines report to one shared load progress.
 */
#include "content/scenes/wyn/TransitionViaEmpty.h"

#include <algorithm>

#include "content/scenes/wyn/SceneLoaderBase.h"
#include "engine/core/Time.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/panels/ServiceFade.h"
#include "framework/timing/RoutineHandler.h"

namespace content::wyn {

namespace {
void Log(const std::string& message) {
  framework::WYNDebugExtensions::Log(framework::WYNDebug::SceneLoader, message);
}
}  // namespace

void TransitionViaEmpty::PrepareTransition() {
  Log("Prepare transition via empty");
  FadeInThen(&TransitionViaEmpty::SceneFaded);
}

void TransitionViaEmpty::OnActivationChanged(bool allow) {
  if (operation) operation->SetAllowSceneActivation(allow);
}

void TransitionViaEmpty::SceneFaded() {
  ScreenObscured();
  if (visible_loading_ui) framework::ServiceFade::ShowLoadingUI();
  SceneLoaderBase::ChangeLoadProgress(0.01f);
  // LoadEmptyScene unloads by this name, so it is read before the empty scene is created.
  current_scene = SceneLoaderBase::GetCurrentSceneName();
  StartOwned(LoadEmptyScene());
}

engine::Routine TransitionViaEmpty::LoadEmptyScene() {
  Log("Load empty scene");
  engine::SceneManager::CreateScene(SceneLoaderBase::none_scene);
  if (auto unload = engine::SceneManager::UnloadSceneAsync(current_scene)) {
    while (!unload->IsDone()) {
      // Unloading fills the first half: a progress of 0.8 shows as 0.4.
      SceneLoaderBase::ChangeLoadProgress(unload->Progress() * 0.5f);
      co_await engine::NextFrame{};
    }
  }
  if (CheckAllOffers(current_scene) == OfferReply::ShowWithAds) framework::ServiceFade::SetAlpha(0.0f);
}

engine::Routine TransitionViaEmpty::LoadAction() {
  framework::ServiceFade::SetAlpha(1.0f);
  // Taken before the loadables run, so their time counts from the start passed to LoadTargetScene.
  const double start = engine::Time::RealtimeSinceStartup();
  if (handle_loadables) co_await RunLoadables();
  co_await LoadTargetScene(start);
  if (!operation) co_return;
  while (!operation->IsDone()) {
    // A load progress of 0.5 shows as 0.85; from 0.8 on the result is held at 1.
    SceneLoaderBase::ChangeLoadProgress(std::min(operation->Progress() * 0.5f + 0.6f, 1.0f));
    co_await engine::NextFrame{};
  }
  SceneLoaderBase::ChangeLoadProgress(1.0f);
  while (!allow_done_transition || !SceneLoaderBase::IsSceneActive(target)) co_await engine::NextFrame{};
  Complete();
}

}  // namespace content::wyn
