/*
 * Maps key names to KeyCode values and tells whether a code is a known one. Both public functions
 * scan the table of irregular names first, then treat letters, digits, keypad digits and function
 * keys as runs, so the enum must number each run without gaps. Matching is case sensitive.
 */
#include "engine/input/KeyCode.h"


namespace engine {
namespace {

struct NamedKey {
  std::string_view name;
  KeyCode key;
};

constexpr NamedKey kNamedKeys[] = {
    {"None", KeyCode::None},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Delete", KeyCode::Delete},
    {"KeypadEnter", KeyCode::KeypadEnter},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightShift", KeyCode::RightShift},
    {"LeftShift", KeyCode::LeftShift},
    {"RightControl", KeyCode::RightControl},
    {"LeftControl", KeyCode::LeftControl},
    {"RightAlt", KeyCode::RightAlt},
    {"LeftAlt", KeyCode::LeftAlt},
    {"RightMeta", KeyCode::RightMeta},
    {"LeftMeta", KeyCode::LeftMeta},
    {"RightCommand", KeyCode::RightCommand},
    {"LeftCommand", KeyCode::LeftCommand},
};

// "Alpha3" -> 3, "F12" -> 12; nullopt when the rest is not a number in [lo, hi].
std::optional<int> NumberAfter(std::string_view name, std::string_view prefix, int lo, int hi) {
  // At most two characters may follow the prefix, which keeps value at 99 or below.
  if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 2) return std::nullopt;
  int value = 0;
  for (char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < lo || value > hi) return std::nullopt;
  return value;
}

}  // namespace

// None is in the table, so it counts as defined.
bool IsDefined(KeyCode key) {
  for (const auto& named : kNamedKeys) {
    if (named.key == key) return true;
  }
  const int n = static_cast<int>(key);
  auto within = [n](KeyCode first, KeyCode last) { return n >= static_cast<int>(first) && n <= static_cast<int>(last); };
  return within(KeyCode::A, KeyCode::Z) || within(KeyCode::Alpha0, KeyCode::Alpha9) ||
         within(KeyCode::Keypad0, KeyCode::Keypad9) || within(KeyCode::F1, KeyCode::F12);
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
  for (const auto& named : kNamedKeys) {
    if (named.name == name) return named.key;
  }
  // Letter codes are the lowercase characters: "C" becomes 'c', 99 in ASCII. A lone "F" is taken
  // here as the letter, before the function keys are tried.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return static_cast<KeyCode>(name[0] - 'A' + 'a');
  if (auto n = NumberAfter(name, "Alpha", 0, 9)) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + *n);
  // "KeypadEnter" has already matched in the table, so only digits matter here.
  if (auto n = NumberAfter(name, "Keypad", 0, 9)) return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + *n);
  // Function keys count from 1, hence the - 1: "F12" is F1 + 11.
  if (auto n = NumberAfter(name, "F", 1, 12)) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + *n - 1);
  return std::nullopt;
}

}  // namespace engine
