/*
 * Keeps the key list, the subscribers and the loading query in one shared KeyState, which the
 * static methods edit and the agent's Update reads. Changes to the list or the subscribers also
 * switch the agent on or off, so that it polls only when there is something to report.
 */
#include "framework/input/KeyListener.h"

#include <algorithm>
#include <list>

#include "engine/input/Input.h"
#include "engine/core/RunState.h"
#include "framework/events/SafeEvent.h"

namespace framework {
namespace {

struct KeyState {
  std::list<engine::KeyCode> keys_to_check{engine::KeyCode::Escape};
  SafeEvent<engine::KeyCode> on_key_pressed;
  std::function<bool()> isLoadingLevel;
};

KeyState& State() { return engine::RunState<KeyState>(); }

// Does nothing when no agent exists; only AddHandler goes through CheckAgent.
void SetAgentEnabled(bool enabled) {
  if (KeyListener* agent = KeyListener::Instance()) agent->SetEnabled(enabled);
}

void AddHandler(engine::Action<engine::KeyCode> handler) {
  // Enabled explicitly, because OnAgentAwake puts an agent without subscribers to sleep and the
  // handler is added only afterwards.
  KeyListener::CheckAgent()->SetEnabled(true);
  State().on_key_pressed += std::move(handler);
}

void RemoveHandler(const engine::Action<engine::KeyCode>& handler) {
  KeyState& s = State();
  s.on_key_pressed -= handler;
  if (!s.on_key_pressed) SetAgentEnabled(false);
}

}  // namespace

EventAccessor<engine::KeyCode> KeyListener::OnKeyPressed() { return {&AddHandler, &RemoveHandler}; }

void KeyListener::AddKey(engine::KeyCode key, engine::Action<engine::KeyCode> on_pressed) {
  KeyState& s = State();
  // Tested before the key is added: an empty list means RemoveKey may have put the agent to sleep
  // while subscribers remained.
  if (s.keys_to_check.empty() && (on_pressed || s.on_key_pressed)) SetAgentEnabled(true);
  if (std::find(s.keys_to_check.begin(), s.keys_to_check.end(), key) == s.keys_to_check.end()) {
    s.keys_to_check.push_back(key);
  }
  if (on_pressed) OnKeyPressed() += std::move(on_pressed);
}

void KeyListener::RemoveKey(engine::KeyCode key) {
  KeyState& s = State();
  s.keys_to_check.remove(key);
  if (s.keys_to_check.empty()) SetAgentEnabled(false);
}

void KeyListener::SetLoadingLevelQuery(std::function<bool()> isLoadingLevel) {
  State().isLoadingLevel = std::move(isLoadingLevel);
}

void KeyListener::OnAgentAwake() {
  if (!State().on_key_pressed) SetEnabled(false);
}

void KeyListener::Update() {
  KeyState& s = State();
  // A key that goes down in such a frame is dropped, not reported later.
  if (s.isLoadingLevel && s.isLoadingLevel()) return;
  // A copy: handlers may add or remove keys.
  const std::list<engine::KeyCode> keys = s.keys_to_check;
  for (engine::KeyCode key : keys) {
    if (engine::Input::GetKeyDown(key)) s.on_key_pressed.Invoke(key);
  }
}

}  // namespace framework
