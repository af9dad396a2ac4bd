/*
 * Builds InputSettings from JSON. from_json checks the list sizes, then hands each entry to
 * ParseAxis or ParseButton, which turn key and control names into enum values. An unknown name or
 * kind throws std::invalid_argument, and a missing "name" makes at() throw, so one bad entry stops
 * the whole load.
 */
#include "engine/input/InputSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"

namespace engine {
namespace {

constexpr std::size_t kMaxEntries = 256;  // axes, and buttons
constexpr std::size_t kMaxBindings = 16;  // keys or controls of one button

// An absent field yields None, so an axis may bind a single direction; a field that is present
// must hold a known name.
KeyCode Key(const nlohmann::json& j, const char* field) {
  if (!j.contains(field)) return KeyCode::None;
  auto name = j.at(field).get<std::string>();
  auto key = ParseKeyCode(name);
  if (!key) throw std::invalid_argument(Str("unknown key \"", name, "\""));
  return *key;
}

InputAxis ParseAxis(const nlohmann::json& j) {
  InputAxis axis;
  axis.name = j.at("name").get<std::string>();
  auto kind = j.value("kind", std::string("keys"));
  if (kind == "keys") {
    axis.kind = InputAxisKind::Keys;
    axis.positive = Key(j, "positive");
    axis.negative = Key(j, "negative");
    axis.altPositive = Key(j, "altPositive");
    axis.altNegative = Key(j, "altNegative");
  } else if (kind == "gamepad") {
    axis.kind = InputAxisKind::Gamepad;
    auto name = j.at("axis").get<std::string>();
    axis.axis = ParseGamepadAxis(name);
    if (!axis.axis) throw std::invalid_argument(Str("unknown gamepad axis \"", name, "\""));
    // These replace the struct's defaults and must be set before the ReadNumber calls below. A
    // stick's reading is multiplied by sensitivity, so the keys' default of 3 would triple it.
    axis.sensitivity = 1.0f;
    axis.dead = 0.19f;
  } else {
    throw std::invalid_argument(Str("unknown axis kind \"", kind, "\" of axis \"", axis.name, "\""));
  }
  // Built after the name is read, so that it can say which axis a number belongs to.
  const std::string what = "InputSettings axis \"" + axis.name + "\"";
  JsonReader::ReadNumber(j, "sensitivity", axis.sensitivity, what);
  JsonReader::ReadNumber(j, "gravity", axis.gravity, what);
  JsonReader::ReadNumber(j, "dead", axis.dead, what);
  JsonReader::ReadNumber(j, "snap", axis.snap, what);
  JsonReader::ReadNumber(j, "invert", axis.invert, what);
  return axis;
}

InputButton ParseButton(const nlohmann::json& j) {
  InputButton button;
  button.name = j.at("name").get<std::string>();
  const auto keys = j.value("keys", std::vector<std::string>{});
  const auto gamepad = j.value("gamepad", std::vector<std::string>{});
  // Both lists are measured before any name is looked up or stored.
  JsonReader::RequireAtMost(keys.size(), kMaxBindings, "keys");
  JsonReader::RequireAtMost(gamepad.size(), kMaxBindings, "gamepad");
  for (auto& name : keys) {
    auto key = ParseKeyCode(name);
    if (!key) throw std::invalid_argument(Str("unknown key \"", name, "\" of button \"", button.name, "\""));
    button.keys.push_back(*key);
  }
  for (auto& name : gamepad) {
    auto control = ParseGamepadButton(name);
    if (!control) throw std::invalid_argument(Str("unknown gamepad button \"", name, "\" of button \"", button.name, "\""));
    button.gamepad.push_back(*control);
  }
  return button;
}

}  // namespace

void from_json(const nlohmann::json& j, InputSettings& settings) {
  // Drops whatever the caller's object held, so loading again replaces entries instead of
  // appending to them.
  settings = {};
  const auto axes = j.value("axes", nlohmann::json::array());
  const auto buttons = j.value("buttons", nlohmann::json::array());
  // Every axis and button is read each frame.
  JsonReader::RequireAtMost(axes.size(), kMaxEntries, "axes");
  JsonReader::RequireAtMost(buttons.size(), kMaxEntries, "buttons");
  // Entries keep the asset's order, and repeated names stay separate entries because several axes
  // may share one.
  for (auto& axis : axes) settings.axes.push_back(ParseAxis(axis));
  for (auto& button : buttons) settings.buttons.push_back(ParseButton(button));
}

}  // namespace engine
