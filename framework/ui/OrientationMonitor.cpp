/*
 * Keeps the listeners in run state shared by the static methods, while the agent holds the last
 * seen orientation and compares it with the screen on each update. Subscribing enables the agent,
 * and removing the last listener disables it.
 */
#include "framework/ui/OrientationMonitor.h"

#include "engine/core/RunState.h"
#include "engine/device/Screen.h"

namespace framework {
namespace {

struct OrientationState {
  SafeEvent<> changed;
};

// Whether the app may turn between landscape and portrait at all.
bool CanTurn() {
  // One free rotation in each group is enough: landscape left with portrait can turn, both
  // landscapes without a portrait cannot.
  const bool landscapeLocked =
      !engine::Screen::AutorotateToLandscapeLeft() && !engine::Screen::AutorotateToLandscapeRight();
  const bool portraitLocked =
      !engine::Screen::AutorotateToPortrait() && !engine::Screen::AutorotateToPortraitUpsideDown();
  return !landscapeLocked && !portraitLocked;
}

}  // namespace

SafeEvent<>& OrientationMonitor::changed() { return engine::RunState<OrientationState>().changed; }

EventAccessor<> OrientationMonitor::OnOrientationChanged() { return {&AddHandler, &RemoveHandler}; }

void OrientationMonitor::AddHandler(engine::Action<> handler) {
  if (!CanTurn()) return;
  OrientationMonitor* agent = CheckAgent();
  changed() += std::move(handler);
  // Must come last: an agent that wakes inside CheckAgent finds no listener yet and disables
  // itself.
  agent->SetEnabled(true);
}

void OrientationMonitor::RemoveHandler(const engine::Action<>& handler) {
  changed() -= handler;
  if (changed().Count() == 0) {
    if (OrientationMonitor* agent = Instance()) agent->SetEnabled(false);
  }
}

bool OrientationMonitor::IsLandscape() { return CheckAgent()->landscape; }

bool OrientationMonitor::CheckLandscapeOrientation() {
  const engine::ScreenOrientation o = engine::Screen::Orientation();
  return o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight;
}

void OrientationMonitor::OnAgentAwake() {
  landscape = CheckLandscapeOrientation();
  if (changed().Count() == 0) SetEnabled(false);
}

void OrientationMonitor::Update() {
  if (changed().Count() == 0) return;
  if (CheckLandscapeOrientation() == landscape) return;
  // Flipped before the event, so a handler that asks IsLandscape gets the new orientation.
  landscape = !landscape;
  changed().Invoke();
}

}  // namespace framework
