/*
 * Gathers one frame of held input through the setters and answers lookups from the same members.
 * Keys and buttons can only be added, so a fresh frame needs a fresh object.
 */
#include "engine/input/InputFeed.h"

#include <cmath>

namespace engine {

void InputFeed::SetAxis(std::string_view name, float value) {
  auto [it, added] = axes_.try_emplace(std::string(name), value);
  // The value furthest from 0 wins in either sign: 0.4 then -0.9 leaves -0.9, while a tie keeps
  // the first.
  if (!added && std::fabs(value) > std::fabs(it->second)) it->second = value;
}

void InputFeed::HoldButton(std::string_view name) { buttons_.emplace(name); }

void InputFeed::HoldKey(KeyCode key) {
  auto index = static_cast<int>(key);
  // bitset::set throws on an index past its size, so such codes are dropped here.
  if (index > 0 && index < kKeyCodeLimit) keys_.set(index);
}

void InputFeed::HoldMouseButton(int button) {
  if (button >= 0 && button < 3) mouseButtons_.set(button);
}

void InputFeed::SetMousePosition(Vector2 position) { mousePosition_ = position; }
void InputFeed::AddTouch(const Touch& touch) { touches_.push_back(touch); }
void InputFeed::SetAcceleration(Vector3 acceleration) { acceleration_ = acceleration; }

bool InputFeed::Key(KeyCode key) const {
  auto index = static_cast<int>(key);
  return index > 0 && index < kKeyCodeLimit && keys_.test(index);
}

bool InputFeed::MouseButton(int button) const { return button >= 0 && button < 3 && mouseButtons_.test(button); }

float InputFeed::Axis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

}  // namespace engine
