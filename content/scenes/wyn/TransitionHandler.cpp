/*
 * Holds the steps shared by the transitions, from the accepted start to the uncovered screen.
 * IsValid queues NextFrameInit, which calls the subclass's PrepareTransition; once the screen is
 * covered, the subclass consults the offers and ContinueLoad starts its LoadAction. loadState lets
 * the preparation begin once, loadAction lets one load run at a time, and waitingForAd pairs each
 * ad subscription with its removal. Complete ends the normal path as well as Stop.
 */
#include "content/scenes/wyn/TransitionHandler.h"

#include <algorithm>
#include <cctype>

#include "content/scenes/wyn/SceneLoaderBase.h"
#include "engine/core/Time.h"
#include "framework/application/PauseManager.h"
#include "framework/logging/TypeName.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/panels/ServiceFade.h"
#include "framework/panels/WarningPanel.h"
#include "framework/timing/NextFrameCall.h"
#include "framework/timing/RoutineHandler.h"
#include "framework/ui/CanvasConstructor.h"

namespace content::wyn {

using framework::WYNDebug;
using framework::WYNDebugExtensions;

namespace {
void Log(const std::string& message) { WYNDebugExtensions::Log(WYNDebug::SceneLoader, message); }

// The four-iterator std::equal also rejects different lengths, and unsigned char keeps negative
// char values out of std::tolower.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

}  // namespace

// fade_out_duration copies the resolved fade-in value, which relies on the declaration order in
// the header. A duration of -1 takes the settings' value, while 0 is kept and means no fade time.
TransitionHandler::TransitionHandler(std::string targetScene, float duration)
    : fade_in_duration(duration < 0.0f ? SceneLoaderBase::transition_duration() : duration),
      fade_out_duration(fade_in_duration),
      target(std::move(targetScene)) {}

TransitionHandler& TransitionHandler::VisibleLoading(bool visible) {
  visible_loading_ui = visible;
  return *this;
}
TransitionHandler& TransitionHandler::FadeColor(engine::Color color) {
  fade_color = color;
  return *this;
}
TransitionHandler& TransitionHandler::HandleILoadable(bool handle) {
  handle_loadables = handle;
  return *this;
}
TransitionHandler& TransitionHandler::FadeInDuration(float duration) {
  fade_in_duration = duration < 0.0f ? SceneLoaderBase::transition_duration() : duration;
  return *this;
}
TransitionHandler& TransitionHandler::FadeOutDuration(float duration) {
  fade_out_duration = duration < 0.0f ? SceneLoaderBase::transition_duration() : duration;
  return *this;
}
TransitionHandler& TransitionHandler::AllowScreenObscuredEvent(bool allow) {
  Log("Set Wait of allowance to complete transition");
  allow_screen_obscured_event = allow;
  return *this;
}
TransitionHandler& TransitionHandler::AllowSceneActivation(bool allow) {
  Log(std::string("Allow scene activation state changed to ") + (allow ? "True" : "False"));
  allow_done_transition = allow;
  OnActivationChanged(allow);
  return *this;
}
TransitionHandler& TransitionHandler::AnimationDuration(float duration) {
  animation_duration = duration;
  return *this;
}

// More than a check: on success it also queues the start. The handler must already be owned by a
// shared_ptr, since shared_from_this throws otherwise, and the queued call keeps it alive until
// the next frame.
bool TransitionHandler::IsValid() {
  if (target.empty() || target == SceneLoaderBase::none_scene) {
    WYNDebugExtensions::Error(WYNDebug::SceneLoader, "Switch to Null scene is impossible!");
    return false;
  }
  if (loadAction) {
    WYNDebugExtensions::Error(WYNDebug::SceneLoader,
                              "The current transition is considered completed and cannot be reused.");
    return false;
  }
  loadState = loadStateWaitOfPrepare;
  framework::NextFrameCall::Add([self = shared_from_this()] { self->NextFrameInit(); });
  return true;
}

// Only the first queued call passes: two accepted starts in one frame queue two calls, and the
// second finds loadStatePrepare and returns. Stop uses the same state to cancel a start still
// waiting.
void TransitionHandler::NextFrameInit() {
  if (loadState != loadStateWaitOfPrepare) {
    Log("The call init the scene transition, was ignored since init already started.");
    return;
  }
  loadState = loadStatePrepare;
  PrepareTransition();
}

void TransitionHandler::ScreenObscured() {
  if (allow_screen_obscured_event) SceneLoaderBase::ScreenObscured();
}

// Only ShowWithAds delays the load until the ad closes; the other replies continue at once with
// whatever target holds by then.
OfferReply TransitionHandler::CheckAllOffers(const std::string& current_scene) {
  const OfferReply reply = SceneLoaderBase::CheckAllOffers(current_scene, target);
  if (reply == OfferReply::ShowWithAds) {
    waitingForAd = true;
    framework::PauseManager::OnFullscreenAdVisibilityChanged() +=
        engine::Action<bool>::Bind(this, &TransitionHandler::ContinueLoadAfterAdsOfferDone);
  } else {
    ContinueLoad();
  }
  return reply;
}

void TransitionHandler::ContinueLoadAfterAdsOfferDone(bool visible) {
  // The event also reports the ad opening, which must not resume the load, and a notice after the
  // wait has ended is ignored.
  if (visible || !waitingForAd) return;
  waitingForAd = false;
  framework::PauseManager::OnFullscreenAdVisibilityChanged() -=
      engine::Action<bool>::Bind(this, &TransitionHandler::ContinueLoadAfterAdsOfferDone);
  Log("Continue transition after all offers done");
  ContinueLoad();
}

// May be called repeatedly: while loadAction is set, further calls are logged and dropped, so a
// second load cannot start beside the first.
void TransitionHandler::ContinueLoad() {
  if (loadAction) {
    Log("The call to continue loading the scene, after processing the Scene Offers, was ignored since the load "
        "already started.");
    return;
  }
  Log("Start the load routine of " + framework::ShortTypeName(typeid(*this)) + ": " + target);
  loadAction = StartOwned(LoadAction());
}

void TransitionHandler::Complete() {
  if (waitingForAd) {  // stopped while an ad showed: no notice may reach a gone handler
    waitingForAd = false;
    framework::PauseManager::OnFullscreenAdVisibilityChanged() -=
        engine::Action<bool>::Bind(this, &TransitionHandler::ContinueLoadAfterAdsOfferDone);
  }
  framework::CanvasConstructor::CreateEventSystemIfNotExist();
  if (visible_loading_ui) framework::ServiceFade::HideLoadingUI();
  framework::ServiceFade::FadeScreen(0.0f, fade_out_duration, {}, fade_color);
  // A handler that is no longer the registered one must not end the transition that took its
  // place.
  if (SceneLoaderBase::GetTransitionHandler().get() == this) SceneLoaderBase::CompleteTransition();
}

// Works on the registered handler, and the local shared_ptr keeps it alive while Complete
// unregisters it. The routine is stopped first so it cannot go on after completion, and the zero
// fade-out has to be set before Complete reads it.
void TransitionHandler::Stop() {
  std::shared_ptr<TransitionHandler> handler = SceneLoaderBase::GetTransitionHandler();
  if (!handler) return;
  Log("Stop transition action");
  framework::RoutineHandler::Stop(handler->loadAction);
  // A transition stopped before its first frame must not start afterwards.
  if (handler->loadState == loadStateWaitOfPrepare) handler->loadState = loadStatePrepare;
  handler->fade_out_duration = 0.0f;
  handler->Complete();
}

void TransitionHandler::FadeIn(engine::Action<> then) {
  framework::ServiceFade::FadeScreen(1.0f, fade_in_duration, std::move(then), fade_color);
}

// Wraps the routine in another whose parameter is a shared_ptr to this handler, so the handler
// lives as long as the wrapper. The lambda captures nothing because a coroutine's parameters are
// kept in its frame, while captures would go away with the lambda object.
engine::RoutineHandle TransitionHandler::StartOwned(engine::Routine routine) {
  // The routine holds its handler, which the loader drops when the transition completes.
  auto held = [](std::shared_ptr<TransitionHandler> self, engine::Routine body) -> engine::Routine {
    (void)self;
    co_await std::move(body);
  };
  return framework::RoutineHandler::Start(held(shared_from_this(), std::move(routine)), false);
}

bool TransitionHandler::TargetIsActive(const std::string& scene) {
  return EqualsIgnoreCase(engine::SceneManager::GetActiveScene().Name(), scene);
}

engine::Routine TransitionHandler::WaitRealtime(double start_time, float duration) {
  if (duration <= 0.0f) co_return;
  const double remainder = static_cast<double>(duration) - (engine::Time::RealtimeSinceStartup() - start_time);
  if (remainder > 0.0) co_await engine::WaitForSecondsRealtime(static_cast<float>(remainder));
}

engine::Routine TransitionHandler::RunLoadables() {
  if (engine::Routine runner = SceneLoaderBase::LoadResourcesAction()) {
    co_await std::move(runner);
  } else {
    // Gives up one frame even with no work waiting, so a caller always resumes later than it
    // asked.
    co_await engine::NextFrame{};
  }
}

namespace {
// Returns null unless the scene is both in the build list and registered, which lets the caller
// try a fallback.
std::shared_ptr<engine::AsyncOperation> StartLoad(const std::string& scene) {
  if (engine::SceneManager::BuildIndexOf(scene) < 0 || !engine::SceneManager::IsRegistered(scene)) return nullptr;
  return engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Single);
}
}  // namespace

// Tries target, then the first scene if that is a different one. Callers must check operation
// afterwards, because a failure of both ends the routine normally with operation null.
engine::Routine TransitionHandler::LoadTargetScene(double start_time) {
  Log("Load target scene: " + target);
  operation = StartLoad(target);
  const std::string first = SceneLoaderBase::first_scene();
  if (!operation && target != first) {
    WYNDebugExtensions::Warning(WYNDebug::SceneLoader,
                                "Scene " + target + " is not in the build; loading the first scene " + first);
    // target is replaced as well, so that a later check of the active scene looks for the scene
    // really being loaded.
    target = first;
    operation = StartLoad(target);
  }
  if (!operation) {
    WYNDebugExtensions::Error(WYNDebug::SceneLoader, "First scene " + target + " are not found.");
    framework::WarningPanel::ShowNoConnection(true, true);
    co_return;
  }
  // Applies the gate as it stands now, including a change made before operation existed.
  operation->SetAllowSceneActivation(allow_done_transition);
  co_await WaitRealtime(start_time, animation_duration);
}

}  // namespace content::wyn
