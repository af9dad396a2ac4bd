/*
 * Plays a transition without changing the scene: the screen is covered, an ad may be shown,
 * waiting work items are run, and then the caller's screen_changed action is called.
 * PrepareTransition leads through the fade to ScreenGotObscured, which continues at once or leaves
 * that to the end of the ad.
 */
#include "content/scenes/wyn/SimulationTransitionHandler.h"

#include "content/scenes/wyn/SceneLoaderBase.h"
#include "engine/core/Time.h"
#include "framework/application/PauseManager.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/panels/ServiceFade.h"
#include "framework/utils/Utils.h"

namespace content::wyn {

SimulationTransitionHandler::SimulationTransitionHandler(engine::Action<> screenChanged, engine::Action<> showAds,
                                                         float duration)
    : TransitionHandler(SceneLoaderBase::transition_simulation, duration),
      show_ads(std::move(showAds)),
      screen_changed(std::move(screenChanged)) {
  // With this off, LoadAction runs the work items without showing the loading UI.
  visible_loading_ui = false;
  handle_loadables = true;
  fade_color = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
}

void SimulationTransitionHandler::PrepareTransition() {
  framework::WYNDebugExtensions::Log(framework::WYNDebug::SceneLoader,
                                     "Prepare simulation transition without change scene");
  FadeInThen(&SimulationTransitionHandler::ScreenGotObscured);
}

void SimulationTransitionHandler::ScreenGotObscured() {
  ScreenObscured();
  // An ad that is already visible is not followed by a second one.
  if (!show_ads || framework::PauseManager::IsFullscreenAdVisible()) {
    ContinueLoad();
    return;
  }
  // The flag and the subscription come before show_ads, so a visibility change raised inside that
  // call is not missed.
  waitingForAd = true;
  framework::PauseManager::OnFullscreenAdVisibilityChanged() +=
      engine::Action<bool>::Bind(static_cast<TransitionHandler*>(this),
                                 &TransitionHandler::ContinueLoadAfterAdsOfferDone);
  show_ads();
}

engine::Routine SimulationTransitionHandler::LoadAction() {
  // Taken before the work items run, so their time counts toward animation_duration.
  const double start = engine::Time::RealtimeSinceStartup();
  if (handle_loadables && SceneLoaderBase::IsResourcesAreWaiting()) {
    if (visible_loading_ui) framework::ServiceFade::ShowLoadingUI();
    co_await RunLoadables();
  }
  co_await WaitRealtime(start, animation_duration);
  while (!allow_done_transition) co_await engine::NextFrame{};
  // Comes before the callback, so an exception from screen_changed is only logged and cannot keep
  // the transition from completing.
  Complete();
  framework::WYNDebugExtensions::Log(framework::WYNDebug::SceneLoader, "Simulation call Screen Changed event");
  try {
    screen_changed();
  } catch (...) {
    framework::Utils::LogException(std::current_exception(), "On Screen Changed");
  }
}

}  // namespace content::wyn
