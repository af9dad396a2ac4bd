/*
 * Brings two sources of pause requests together in Apply, which alone changes the pause state, the
 * time scale and the listener. SetPause sets the lock and then applies; the application's notice
 * is applied only when the lock is open and no full-screen ad shows. The ad query and the ad event
 * sit beside this and do not pause anything themselves.
 */
#include "framework/application/PauseManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "framework/application/ApplicationEventAgent.h"
#include "engine/core/RunState.h"
#include "framework/events/SafeEvent.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/timing/RoutineHandler.h"

namespace framework {
namespace {

struct PauseState {
  SafeEvent<bool> pauseEvent;
  bool pauseState = false;
  bool allowAppPause = true;
  engine::RoutineHandle timeScaleGuard;
  std::function<bool()> isFullscreenAdVisible;
  SafeEvent<bool> fullscreenAdEvent;
};

PauseState& State() { return engine::RunState<PauseState>(); }

void AddPauseHandler(engine::Action<bool> handler) { State().pauseEvent += std::move(handler); }
void RemovePauseHandler(const engine::Action<bool>& handler) { State().pauseEvent -= handler; }
void AddAdHandler(engine::Action<bool> handler) { State().fullscreenAdEvent += std::move(handler); }
void RemoveAdHandler(const engine::Action<bool>& handler) { State().fullscreenAdEvent -= handler; }

// Puts the time scale back to 0 after every physics step of the pause, so code that
// touches the time scale meanwhile cannot restart the game clock for longer than one
// step; ends at the first step after the resume.
engine::Routine UpdateTimeScale() {
  for (;;) {
    co_await engine::WaitForFixedUpdate{};
    // Tested after the wait, since the resume may have come while the routine was waiting.
    if (!State().pauseState) co_return;
    engine::Time::SetTimeScale(0.0f);
  }
}

}  // namespace

EventAccessor<bool> PauseManager::OnPause() { return {&AddPauseHandler, &RemovePauseHandler}; }

bool PauseManager::IsPaused() { return State().pauseState; }
bool PauseManager::AllowAppPause() { return State().allowAppPause; }

void PauseManager::SetPause(bool pause) {
  PauseState& s = State();
  // Equal values mean the lock has to flip. If the application paused the game while the lock was
  // open, SetPause(true) closes the lock even though Apply then finds nothing to change, so the
  // return from the background no longer resumes.
  if (s.allowAppPause == pause) {
    s.allowAppPause = !pause;
    WYNDebugExtensions::Log(WYNDebug::SceneLoader, pause ? "App pause locked" : "App pause unlocked");
  }
  Apply(pause);
}

void PauseManager::StaticAwake() { ApplicationEventAgent::OnPause() += engine::Action<bool>(&OnApplicationPause); }

void PauseManager::SetFullscreenAdQuery(std::function<bool()> isFullscreenAdVisible) {
  State().isFullscreenAdVisible = std::move(isFullscreenAdVisible);
}

bool PauseManager::IsFullscreenAdVisible() {
  const PauseState& s = State();
  // Calling an empty std::function throws, so an unset query answers false before the call.
  return s.isFullscreenAdVisible && s.isFullscreenAdVisible();
}

void PauseManager::NotifyFullscreenAdVisibility(bool visible) { State().fullscreenAdEvent.Invoke(visible); }

EventAccessor<bool> PauseManager::OnFullscreenAdVisibilityChanged() { return {&AddAdHandler, &RemoveAdHandler}; }

void PauseManager::OnApplicationPause(bool appPause) {
  PauseState& s = State();
  // Drops resume notices as well as pause notices.
  if (!s.allowAppPause || IsFullscreenAdVisible()) return;
  WYNDebugExtensions::Log(WYNDebug::SceneLoader,
                          engine::Str("Pause ", appPause ? "on" : "off", " from the application's notice"));
  Apply(appPause);
}

void PauseManager::Apply(bool pause) {
  PauseState& s = State();
  // A repeated request stops here, so the event marks real changes only.
  if (s.pauseState == pause) return;
  // Stored before the event, so a handler asking IsPaused gets the new state.
  s.pauseState = pause;
  // A resume sets 1, not the scale from before the pause.
  engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
  engine::AudioListener::SetPause(pause);
  // The guard of an earlier pause may still be waiting for a physics step; it will find the state
  // paused again and carry on, so no second one is started.
  if (pause && !s.timeScaleGuard.IsRunning()) s.timeScaleGuard = RoutineHandler::Start(UpdateTimeScale());
  s.pauseEvent.Invoke(pause);
}

}  // namespace framework
