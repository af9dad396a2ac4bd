/*
 * Covers the screen, asks the offers and uncovers the screen again, all under the name kept in
 * transition_name. The offers' reply picks one of three paths: wait for an ad to close, load an
 * offer scene on top, or go straight to LoadAction. On the offer path target names the offer scene
 * until CompleteOffer fades in again and LoadAction unloads it. Both phases share loadAction,
 * which has to be empty again before the second one can start.
 */
#include "content/scenes/wyn/SimulationTransitionOffersHandler.h"

#include "content/scenes/wyn/SceneLoaderBase.h"
#include "economy/analytics/AnalyticsManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/application/PauseManager.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/panels/ServiceFade.h"
#include "framework/timing/RoutineHandler.h"
#include "framework/ui/CanvasConstructor.h"
#include "framework/utils/Utils.h"

namespace content::wyn {

namespace {
void Log(const std::string& message) {
  framework::WYNDebugExtensions::Log(framework::WYNDebug::SceneLoader, message);
}
}  // namespace

// The base is initialised before the members, so name is copied for it first and moved from only
// afterwards.
SimulationTransitionOffersHandler::SimulationTransitionOffersHandler(std::string name, engine::Action<> screenChanged,
                                                                     float duration)
    : TransitionHandler(name, duration), screen_changed(std::move(screenChanged)), transition_name(std::move(name)) {
  visible_loading_ui = false;
  handle_loadables = true;
  fade_color = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
}

void SimulationTransitionOffersHandler::PrepareTransition() {
  Log("Prepare simulation transition without change scene");
  FadeInThen(&SimulationTransitionOffersHandler::ScreenGotObscured);
}

void SimulationTransitionOffersHandler::ScreenGotObscured() {
  ScreenObscured();
  switch (SceneLoaderBase::CheckAllOffers(transition_name, SceneLoaderBase::transition_simulation)) {
    case OfferReply::ShowWithAds:
      waitingForAd = true;
      // Bound through the base pointer to match the object and method that the base class unbinds
      // in ContinueLoadAfterAdsOfferDone and Complete.
      framework::PauseManager::OnFullscreenAdVisibilityChanged() += engine::Action<bool>::Bind(
          static_cast<TransitionHandler*>(this), &TransitionHandler::ContinueLoadAfterAdsOfferDone);
      break;
    case OfferReply::ShownNoAds: {
      if (visible_loading_ui) framework::ServiceFade::ShowLoadingUI();
      Log("Load Offer scene: " + target);
      std::shared_ptr<engine::AsyncOperation> load;
      if (engine::SceneManager::BuildIndexOf(target) >= 0 && engine::SceneManager::IsRegistered(target)) {
        load = engine::SceneManager::LoadSceneAsync(target, engine::LoadSceneMode::Additive);
      }
      // With no offer scene to load, LoadAction runs at once, so the screen does not stay covered.
      loadAction = StartOwned(load ? LoadOfferScene(load) : LoadAction());
      break;
    }
    case OfferReply::Skipped:
      ContinueLoad();
      break;
  }
}

engine::Routine SimulationTransitionOffersHandler::LoadOfferScene(std::shared_ptr<engine::AsyncOperation> load) {
  // The load is already running during this wait, so the two overlap: a 1 s animation and a 3 s
  // load take about 3 s together.
  if (animation_duration > 0.0f) co_await engine::WaitForSecondsRealtime(animation_duration);
  while (!load->IsDone()) co_await engine::NextFrame{};
  engine::Scene offer = engine::SceneManager::GetSceneByName(target);
  // Only one listener may hear: the offer scene's own goes quiet.
  for (engine::GameObject* root : offer.GetRootGameObjects()) {
    if (auto* listener = root->GetComponent<engine::AudioListener>()) {
      listener->SetEnabled(false);
      break;
    }
  }
  if (offer.IsLoaded()) engine::SceneManager::SetActiveScene(offer);
  framework::ServiceFade::HideLoadingUI();
  // ContinueLoad ignores calls while this handle is set, so it is cleared here to let
  // CompleteOffer start LoadAction later.
  loadAction = {};
  framework::ServiceFade::FadeScreen(0.0f, fade_out_duration, {}, fade_color);
  framework::CanvasConstructor::CreateEventSystemIfNotExist();
}

void SimulationTransitionOffersHandler::CompleteOffer(ISceneOffer&) {
  Log("Complete offer");
  FadeInThen(&TransitionHandler::ContinueLoad);
}

engine::Routine SimulationTransitionOffersHandler::LoadAction() {
  const double start = engine::Time::RealtimeSinceStartup();
  // A different target is the offer scene: it is unloaded while the screen is covered, and target
  // gets the transition's own name back.
  if (target != transition_name) {
    if (auto unload = engine::SceneManager::UnloadSceneAsync(target)) {
      while (!unload->IsDone()) co_await engine::NextFrame{};
    }
    target = transition_name;
  }
  if (handle_loadables && SceneLoaderBase::IsResourcesAreWaiting()) {
    if (visible_loading_ui) framework::ServiceFade::ShowLoadingUI();
    co_await RunLoadables();
  }
  // start was taken before the unload and the work items, so their time counts: of a 2 s animation
  // with 0.5 s spent, 1.5 s remain.
  co_await WaitRealtime(start, animation_duration);
  while (!allow_done_transition) co_await engine::NextFrame{};
  economy::AnalyticsManager::Log("LogScreen", transition_name);
  Complete();
  Log("Simulation call Screen Changed event");
  // The fade-out has already been requested by Complete, and a throwing listener is logged instead
  // of ending the routine with an exception.
  try {
    screen_changed();
  } catch (...) {
    framework::Utils::LogException(std::current_exception(), "On Screen Changed");
  }
}

}  // namespace content::wyn
