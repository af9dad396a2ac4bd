#pragma once
// TransitionHandler: one scene change of the framework's scene loader. It covers the
// screen with the fade, lets the scene offers run, waits for the registered work
// items, loads the target scene from the build list with a progress value and
// uncovers the screen. A handler is used once; its settings are made with the fluent
// setters between its creation and its start in the next frame.
//
// Handlers: TransitionHandlerMain (the ordinary one), TransitionViaEmpty,
// SimulationTransitionHandler and SimulationTransitionOffersHandler. Held through
// std::shared_ptr; the load routine is not bound to a scene.

#include <cstdint>
#include <memory>
#include <string>

#include "content/scenes/wyn/ISceneOffer.h"
#include "engine/core/Action.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace content::wyn {

class TransitionHandler : public std::enable_shared_from_this<TransitionHandler> {
 public:
  static constexpr std::uint8_t loadStateAwake = 0;
  static constexpr std::uint8_t loadStateWaitOfPrepare = 1;
  static constexpr std::uint8_t loadStatePrepare = 2;

  // A duration below 0 means the settings' transition_duration.
  TransitionHandler(std::string target, float duration);
  virtual ~TransitionHandler() = default;
  TransitionHandler(const TransitionHandler&) = delete;
  TransitionHandler& operator=(const TransitionHandler&) = delete;

  TransitionHandler& VisibleLoading(bool visible);
  TransitionHandler& FadeColor(engine::Color color);
  TransitionHandler& HandleILoadable(bool handle);
  TransitionHandler& FadeInDuration(float duration);
  TransitionHandler& FadeOutDuration(float duration);
  TransitionHandler& AllowScreenObscuredEvent(bool allow);
  virtual TransitionHandler& AllowSceneActivation(bool allow);
  TransitionHandler& AllowSceneActivation() { return AllowSceneActivation(true); }
  TransitionHandler& AnimationDuration(float duration);

  bool IsSceneActivationAllowed() const { return allow_done_transition; }
  // Accepts the start (it begins in the next frame) or refuses it with its error.
  bool IsValid();
  void NextFrameInit();
  void ScreenObscured();
  OfferReply CheckAllOffers(const std::string& current_scene);
  void ContinueLoad();
  void ContinueLoadAfterAdsOfferDone(bool visible);
  virtual void CompleteOffer(ISceneOffer&) {}
  virtual void Complete();
  // Completes the registered transition at once, with no fade-out.
  static void Stop();

  const std::string& target_scene() const { return target; }
  void SetTargetScene(std::string scene) { target = std::move(scene); }
  std::uint8_t LoadState() const { return loadState; }
  float fade_in() const { return fade_in_duration; }
  float fade_out() const { return fade_out_duration; }
  bool LoadStarted() const { return static_cast<bool>(loadAction); }

 protected:
  virtual void PrepareTransition() = 0;
  virtual engine::Routine LoadAction() = 0;
  virtual void OnActivationChanged(bool) {}

  // Starts the load of the target (the first scene when the target is missing from
  // the build) with the activation gate, then waits what is left of the animation
  // time. When neither loads it shows the no-connection panel and leaves `operation` null.
  engine::Routine LoadTargetScene(double start_time);
  // Runs the waiting work items to their end (a frame when none waits).
  static engine::Routine RunLoadables();
  static bool TargetIsActive(const std::string& scene);
  // Starts a routine not bound to a scene that keeps this handler alive.
  engine::RoutineHandle StartOwned(engine::Routine routine);
  // Fades the screen to opaque over fade_in_duration, then calls the handler's step
  // (unless the handler is gone by then).
  template <typename H>
  void FadeInThen(void (H::*next)()) {
    std::weak_ptr<TransitionHandler> self = weak_from_this();
    FadeIn(engine::Action<>([self, next] {
      if (auto handler = std::static_pointer_cast<H>(self.lock())) (handler.get()->*next)();
    }));
  }
  void FadeIn(engine::Action<> then);
  static engine::Routine WaitRealtime(double start_time, float duration);

  float fade_in_duration;
  float fade_out_duration;
  float animation_duration = 0.0f;
  bool visible_loading_ui = true;
  bool handle_loadables = true;
  bool allow_screen_obscured_event = true;
  engine::Color fade_color{0.0f, 0.0f, 0.0f, 0.0f};
  std::string target;
  std::uint8_t loadState = loadStateAwake;
  bool allow_done_transition = true;
  engine::RoutineHandle loadAction;
  std::shared_ptr<engine::AsyncOperation> operation;
  bool waitingForAd = false;
};

}  // namespace content::wyn
