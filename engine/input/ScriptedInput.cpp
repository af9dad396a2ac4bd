/*
 * Scripted input lives in one ScriptedSource, created and registered with Input by the first
 * ScriptedInput call. The public setters only change its containers; nothing reaches the game
 * until Feed copies them into the InputFeed it is given. Feed also moves the script on a frame: it
 * drops one-shot presses and ages touches, while held buttons, keys, axes, mouse and tilt stay
 * until changed.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/IInputSource.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

struct ScriptedTouch {
  Vector2 position;
  // The position passed on by the last Feed, from which the next movement is measured.
  Vector2 reported;
  TouchPhase phase = TouchPhase::Began;
};

class ScriptedSource : public IInputSource {
 public:
  // The transparent comparator lets find take a string_view without building a std::string.
  std::map<std::string, float, std::less<>> axes;
  std::set<std::string, std::less<>> heldButtons;
  std::set<std::string, std::less<>> pressedButtons;
  std::set<KeyCode> heldKeys;
  std::set<KeyCode> pressedKeys;
  std::set<int> mouseButtons;
  std::optional<Vector2> mousePosition;
  std::map<int, ScriptedTouch> touches;
  std::optional<Vector3> tilt;

  void Feed(InputFeed& feed) override {
    for (auto& [name, value] : axes) feed.SetAxis(name, value);
    for (auto& name : heldButtons) feed.HoldButton(name);
    for (auto& name : pressedButtons) feed.HoldButton(name);
    for (KeyCode key : heldKeys) feed.HoldKey(key);
    for (KeyCode key : pressedKeys) feed.HoldKey(key);
    for (int button : mouseButtons) feed.HoldMouseButton(button);
    if (mousePosition) feed.SetMousePosition(*mousePosition);
    if (tilt) feed.SetAcceleration(*tilt);
    // Presses go out in one Feed only. A key that is also in heldKeys stays down, since the two
    // sets are separate.
    pressedButtons.clear();
    pressedKeys.clear();
    for (auto it = touches.begin(); it != touches.end();) {
      auto& t = it->second;
      engine::Touch touch;
      touch.fingerId = it->first;
      touch.position = t.position;
      // With reported at (10, 10) and position at (14, 10) the delta is (4, 0); several Touch
      // calls between two feeds add up to one movement.
      touch.deltaPosition = t.phase == TouchPhase::Began ? Vector2::Zero() : t.position - t.reported;
      touch.phase = t.phase;
      feed.AddTouch(touch);
      t.reported = t.position;
      // The final phase has been fed by now, so the finger can go. erase returns the next element,
      // hence the continue past ++it.
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        it = touches.erase(it);
        continue;
      }
      // Without another Touch call the next Feed reports the finger at rest, with a zero delta
      // because reported has caught up.
      t.phase = TouchPhase::Stationary;
      ++it;
    }
  }
};

std::optional<ScriptedSource>& Slot() {
  static std::optional<ScriptedSource> source;
  return source;
}

ScriptedSource& Source() {
  auto& source = Slot();
  if (!source) {
    source.emplace();
    // Input gets a pointer into the static optional, so the source must stay in place until the
    // hook resets the slot. The next call after that creates and registers a new one.
    Input::AddSource(&*source);
    // Input drops its sources at shut-down too, so only this side is cleared here.
    Engine::AddShutdownHook([] { Slot().reset(); });
  }
  return *source;
}

}  // namespace

void ScriptedInput::SetAxis(std::string_view name, float value) {
  auto& axes = Source().axes;
  // An axis at 0 is removed, so Feed no longer sets it at all.
  if (value == 0.0f) {
    if (auto it = axes.find(name); it != axes.end()) axes.erase(it);
  } else {
    axes.insert_or_assign(std::string(name), value);
  }
}

void ScriptedInput::HoldButton(std::string_view name) { Source().heldButtons.emplace(name); }
void ScriptedInput::ReleaseButton(std::string_view name) {
  auto& held = Source().heldButtons;
  if (auto it = held.find(name); it != held.end()) held.erase(it);
}
void ScriptedInput::PressButton(std::string_view name) { Source().pressedButtons.emplace(name); }

void ScriptedInput::HoldKey(KeyCode key) { Source().heldKeys.insert(key); }
void ScriptedInput::ReleaseKey(KeyCode key) { Source().heldKeys.erase(key); }
void ScriptedInput::PressKey(KeyCode key) { Source().pressedKeys.insert(key); }

void ScriptedInput::SetMousePosition(Vector2 position) { Source().mousePosition = position; }
void ScriptedInput::HoldMouseButton(int button) { Source().mouseButtons.insert(button); }
void ScriptedInput::ReleaseMouseButton(int button) { Source().mouseButtons.erase(button); }

void ScriptedInput::Touch(int fingerId, Vector2 position, TouchPhase phase) {
  auto& touches = Source().touches;
  auto [it, added] = touches.try_emplace(fingerId);
  // A finger already down keeps its reported position. A new one starts with no movement, even if
  // its first phase is Moved.
  if (added) it->second.reported = position;
  it->second.position = position;
  it->second.phase = phase;
}

void ScriptedInput::SetTilt(Vector3 acceleration) { Source().tilt = acceleration; }

void ScriptedInput::Clear() {
  auto& source = Source();
  // Assigning in place empties the state but keeps the address registered with Input. Touches
  // vanish without an Ended phase.
  source = ScriptedSource{};
}

}  // namespace engine
