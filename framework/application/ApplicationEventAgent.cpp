/*
 * Passes the engine's pause, focus and quit notices on as events kept in run state outside the
 * agent, so a handler belongs to the run and not to the component. Each callback raises its event
 * first and flushes the preferences second.
 */
#include "framework/application/ApplicationEventAgent.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/core/RunState.h"
#include "framework/events/SafeEvent.h"

namespace framework {
namespace {

struct AppEvents {
  SafeEvent<bool> applicationPause;
  SafeEvent<bool> applicationFocus;
  SafeEvent<> applicationQuit;
};

AppEvents& Events() { return engine::RunState<AppEvents>(); }

// The event is a template argument, so each instantiation is a plain function whose address an
// EventAccessor can take.
template <SafeEvent<bool> AppEvents::*event>
void Add(engine::Action<bool> handler) {
  // Without an agent no component would receive the engine's notice, so adding checks for one;
  // removing needs none.
  ApplicationEventAgent::CheckAgent();
  Events().*event += std::move(handler);
}
template <SafeEvent<bool> AppEvents::*event>
void Remove(const engine::Action<bool>& handler) {
  Events().*event -= handler;
}

void AddQuit(engine::Action<> handler) {
  ApplicationEventAgent::CheckAgent();
  Events().applicationQuit += std::move(handler);
}
void RemoveQuit(const engine::Action<>& handler) { Events().applicationQuit -= handler; }

}  // namespace

EventAccessor<bool> ApplicationEventAgent::OnPause() {
  return {&Add<&AppEvents::applicationPause>, &Remove<&AppEvents::applicationPause>};
}
EventAccessor<bool> ApplicationEventAgent::OnFocus() {
  return {&Add<&AppEvents::applicationFocus>, &Remove<&AppEvents::applicationFocus>};
}
EventAccessor<> ApplicationEventAgent::OnQuit() { return {&AddQuit, &RemoveQuit}; }

void ApplicationEventAgent::OnApplicationPause(bool paused) {
  Events().applicationPause.Invoke(paused);
  // Saving after Invoke includes what the handlers have just written.
  if (paused) engine::PlayerPrefs::Save();
}

void ApplicationEventAgent::OnApplicationFocus(bool focused) {
  Events().applicationFocus.Invoke(focused);
  if (!focused) engine::PlayerPrefs::Save();
}

void ApplicationEventAgent::OnApplicationQuit() {
  Events().applicationQuit.Invoke();
  engine::PlayerPrefs::Save();
}

}  // namespace framework
