#include "engine/input/InputSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace engine {
namespace {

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
    axis.sensitivity = 1.0f;
    axis.dead = 0.19f;
  } else {
    throw std::invalid_argument(Str("unknown axis kind \"", kind, "\" of axis \"", axis.name, "\""));
  }
  axis.sensitivity = j.value("sensitivity", axis.sensitivity);
  axis.gravity = j.value("gravity", axis.gravity);
  axis.dead = j.value("dead", axis.dead);
  axis.snap = j.value("snap", axis.snap);
  axis.invert = j.value("invert", axis.invert);
  return axis;
}

InputButton ParseButton(const nlohmann::json& j) {
  InputButton button;
  button.name = j.at("name").get<std::string>();
  for (auto& name : j.value("keys", std::vector<std::string>{})) {
    auto key = ParseKeyCode(name);
    if (!key) throw std::invalid_argument(Str("unknown key \"", name, "\" of button \"", button.name, "\""));
    button.keys.push_back(*key);
  }
  for (auto& name : j.value("gamepad", std::vector<std::string>{})) {
    auto control = ParseGamepadButton(name);
    if (!control) throw std::invalid_argument(Str("unknown gamepad button \"", name, "\" of button \"", button.name, "\""));
    button.gamepad.push_back(*control);
  }
  return button;
}

}  // namespace

void from_json(const nlohmann::json& j, InputSettings& settings) {
  settings = {};
  for (auto& axis : j.value("axes", nlohmann::json::array())) settings.axes.push_back(ParseAxis(axis));
  for (auto& button : j.value("buttons", nlohmann::json::array())) settings.buttons.push_back(ParseButton(button));
}

}  // namespace engine
