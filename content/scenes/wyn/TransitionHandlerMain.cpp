/*
 * Replaces the current scene with the target behind a covered screen. PrepareTransition fades in,
 * ChangeScene lets the offers run, and LoadAction follows directly or after an ad. The load then
 * reports progress each frame and calls Complete once activation is allowed and the target is the
 * active scene.
 */
#include "content/scenes/wyn/TransitionHandlerMain.h"

#include <algorithm>

#include "content/scenes/wyn/SceneLoaderBase.h"
#include "engine/core/Time.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/panels/ServiceFade.h"

namespace content::wyn {

void TransitionHandlerMain::PrepareTransition() {
  framework::WYNDebugExtensions::Log(framework::WYNDebug::SceneLoader, "Prepare default transition");
  FadeInThen(&TransitionHandlerMain::ChangeScene);
}

void TransitionHandlerMain::ChangeScene() {
  ScreenObscured();
  CheckAllOffers(SceneLoaderBase::GetCurrentSceneName());
}

void TransitionHandlerMain::OnActivationChanged(bool allow) {
  // Before the load starts there is nothing to switch; LoadTargetScene reads the stored flag
  // later.
  if (operation) operation->SetAllowSceneActivation(allow);
}

engine::Routine TransitionHandlerMain::LoadAction() {
  if (visible_loading_ui) framework::ServiceFade::ShowLoadingUI();
  SceneLoaderBase::ChangeLoadProgress(0.01f);
  const double start = engine::Time::RealtimeSinceStartup();
  if (handle_loadables) co_await RunLoadables();
  co_await LoadTargetScene(start);
  if (!operation) co_return;  // the no-connection panel shows over the covered screen
  while (!operation->IsDone()) {
    // The added 0.05 is capped, so 0.90 is reported as 0.95 and 0.97 as 1.
    SceneLoaderBase::ChangeLoadProgress(std::min(operation->Progress() + 0.05f, 1.0f));
    co_await engine::NextFrame{};
  }
  SceneLoaderBase::ChangeLoadProgress(1.0f);
  while (!allow_done_transition || !TargetIsActive(target)) co_await engine::NextFrame{};
  Complete();
}

}  // namespace content::wyn
