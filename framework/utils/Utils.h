#pragma once
// Utils: the framework's small shared helpers. Random picks come from the engine's
// shared generator (engine::Random). Time stamps in the preference store are the
// decimal text of a signed 64-bit binary date (engine::DateTime::ToBinary of a local
// time, so the text starts with a minus sign) and read back in the local time zone.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/settings/EditorBridge.h"
#include "framework/utils/EnumMembers.h"

namespace engine {
class CanvasGroup;
class UiAnimator;
}  // namespace engine

namespace framework {

class Utils {
 public:
  static constexpr const char* kUidKey = "UID";

  // ---- debug texts: one line per element, each ending with a line break ----

  // "Length = n", then "index:\telement" per element.
  template <typename List>
  static std::string ConvertToString(const List& list) requires(!requires { typename List::mapped_type; });
  // "Length = n", then "key:\tvalue" per entry.
  template <typename Map>
  static std::string ConvertToString(const Map& map) requires requires { typename Map::mapped_type; };
  // "index:\telement" per element.
  template <typename Range>
  static std::string EnumerableToString(const Range& range);

  // ---- copies ----

  template <typename T>
  static std::vector<T> CopyArray(const std::vector<T>& array) { return array; }
  template <typename Range>
  static auto CopyList(const Range& range) {
    return std::vector<std::decay_t<decltype(*std::begin(range))>>(std::begin(range), std::end(range));
  }
  template <typename T>
  static std::vector<T> CopyAndAddToEnd(const std::vector<T>& array, T element);
  // A copy without the element at the index; an index outside the array gives a full copy.
  template <typename T>
  static std::vector<T> CopyAndRemoveAt(const std::vector<T>& array, int index);

  // ---- random picks ----

  // Shuffles in place: from the back, each position swaps with a random one before it or itself.
  template <typename T>
  static void ShuffleThis(std::vector<T>& list);
  // Shuffles the list, or a copy of it; answers the shuffled one.
  template <typename T>
  static std::vector<T> Shuffle(std::vector<T>& list, bool create_copy);
  static bool RandomBool() { return engine::Random::Value() > 0.5f; }
  // Throws std::invalid_argument for an empty list.
  template <typename T>
  static const T& GetRandomElement(const std::vector<T>& list);
  // From a random start, the first index (wrapping) whose element satisfies the
  // predicate; the start index when none does. Throws std::invalid_argument for an empty list.
  template <typename T, typename Predicate>
  static int GetRandomIndex(const std::vector<T>& list, Predicate predicate);
  template <typename T, typename Predicate>
  static const T& GetRandomElement(const std::vector<T>& list, Predicate predicate) {
    return list[GetRandomIndex(list, predicate)];
  }
  // From a random child on (wrapping), the first non-null result of the selector; null when none.
  template <typename T>
  static T* GetRandomElement(const engine::Transform* container, const std::function<T*(engine::Transform*)>& selector);
  template <NamedEnum E>
  static E GetRandomEnum();

  // ---- enumerations ----

  // The member named by the text, ignoring case, or the number in the text; else the default.
  template <NamedEnum E>
  static E ToEnum(std::string_view text, E defaultValue = E{});
  // Adds the member's name to the set.
  template <NamedEnum E>
  static void Add(std::unordered_set<std::string>& set, E value) { set.emplace(EnumName(value)); }

  // ---- identity and digests ----

  // The install's unique id under "UID": made once (random, 8-4-4-4-12 lower-case hex),
  // stored and saved in the next frame.
  static std::string GetUID();
  // MD5 of the text's bytes as 32 lower-case hex digits.
  static std::string Md5Sum(std::string_view text);

  // ---- time stamps in the preference store ----

  // Stores the current local time under the key; the store saves in the next frame.
  static void SetCurrentTimeToPref(const std::string& key);
  static bool HasTimePassed(const std::string& key, int days, bool defVal);
  // Whether now is later than the stored time plus the delay; defVal when the value is
  // missing, empty or unreadable.
  static bool HasTimePassed(const std::string& key, engine::TimeSpan delay, bool defVal);

  // ---- exceptions ----

  // Logs the exception wrapped with the prefix (see CatchedException).
  static void LogException(std::exception_ptr e, std::string_view prefix);

  // ---- interface ----

  // A routine that fades the group's alpha to `target` (clamped to 0..1) at a constant
  // speed over `duration` real seconds (at once for 0 or less), then calls back. With
  // toggle_object the group's object is activated first when fading in (target above
  // 0.99) and deactivated at the end when fading out (target below 0.01). Start it on
  // a behaviour: host->StartRoutine(Utils::FadeAction(group, 0, 0.3f, {}, true)).
  static engine::Routine FadeAction(engine::CanvasGroup* group, float target, float duration,
                                    engine::Action<> callback = {}, bool toggle_object = false);
  // The length of the animator's clip of that name; 0 (logged as an error) when it has none.
  static float GetClipLength(const engine::UiAnimator* animator, const std::string& clipName);
  // Where the main camera's aspect lies between two bounds (in either order): 0 at the
  // lower, 1 at the upper, clamped; 0 without a main camera or with equal bounds.
  static float GetAspectDelta(float min_aspect, float max_aspect);

  // ---- motion and text ----

  // Speed of a constant-speed move over the duration; 0 for a zero duration.
  static float CalcMultiplier(float current, float target, float duration);
  static float CalcMultiplier(const engine::Vector3& current, const engine::Vector3& target, float duration);
  // Removes every numeric character reference ("&#...;"); the text from an "&#" without
  // a closing ";" on is kept as it is.
  static std::string UnencodeHtml(std::string text);

  // ---- the running application ----

  static constexpr bool isEditor = EditorBridge::isEditor;
  static engine::RuntimePlatform GetTargetPlatform() { return EditorBridge::GetTargetPlatform(); }
  static const std::string& GetApplicationBundle(engine::RuntimePlatform platform) {
    return EditorBridge::GetApplicationBundle(platform);
  }

  // A new settings record of type T. With askCreateAsset and an asset already at the
  // path, an editor would ask before replacing it; without one the answer is no: null.
  template <typename T>
  static std::shared_ptr<T> CreateScriptableAsset(const std::string& path, bool askCreateAsset) {
    if (askCreateAsset && engine::Resources::Exists(path)) return nullptr;
    return std::make_shared<T>();
  }
};

// ---- templates ----

template <typename List>
std::string Utils::ConvertToString(const List& list) requires(!requires { typename List::mapped_type; }) {
  std::ostringstream out;
  out << "Length = " << std::size(list) << "\n";
  int i = 0;
  for (const auto& element : list) out << i++ << ":\t" << element << "\n";
  return out.str();
}

template <typename Map>
std::string Utils::ConvertToString(const Map& map) requires requires { typename Map::mapped_type; } {
  std::ostringstream out;
  out << "Length = " << map.size() << "\n";
  for (const auto& [key, value] : map) out << key << ":\t" << value << "\n";
  return out.str();
}

template <typename Range>
std::string Utils::EnumerableToString(const Range& range) {
  std::ostringstream out;
  int i = 0;
  for (const auto& element : range) out << i++ << ":\t" << element << "\n";
  return out.str();
}

template <typename T>
std::vector<T> Utils::CopyAndAddToEnd(const std::vector<T>& array, T element) {
  std::vector<T> copy = array;
  copy.push_back(std::move(element));
  return copy;
}

template <typename T>
std::vector<T> Utils::CopyAndRemoveAt(const std::vector<T>& array, int index) {
  std::vector<T> copy = array;
  if (index >= 0 && index < static_cast<int>(copy.size())) copy.erase(copy.begin() + index);
  return copy;
}

template <typename T>
void Utils::ShuffleThis(std::vector<T>& list) {
  int n = static_cast<int>(list.size());
  if (n < 2) return;
  for (; n >= 1; --n) {
    int r = engine::Random::Range(0, n);
    using std::swap;
    swap(list[n - 1], list[r]);
  }
}

template <typename T>
std::vector<T> Utils::Shuffle(std::vector<T>& list, bool create_copy) {
  if (!create_copy) {
    ShuffleThis(list);
    return list;
  }
  std::vector<T> copy = list;
  ShuffleThis(copy);
  return copy;
}

template <typename T>
const T& Utils::GetRandomElement(const std::vector<T>& list) {
  if (list.empty()) throw std::invalid_argument("Get Random Element from empty list");
  return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

template <typename T, typename Predicate>
int Utils::GetRandomIndex(const std::vector<T>& list, Predicate predicate) {
  if (list.empty()) throw std::invalid_argument("Get Random Element from empty list");
  int count = static_cast<int>(list.size());
  int start = engine::Random::Range(0, count);
  for (int i = 0; i < count; ++i) {
    int at = (start + i) % count;
    if (predicate(list[at])) return at;
  }
  return start;
}

template <typename T>
T* Utils::GetRandomElement(const engine::Transform* container, const std::function<T*(engine::Transform*)>& selector) {
  int count = container ? container->ChildCount() : 0;
  if (count == 0) return nullptr;
  int start = engine::Random::Range(0, count);
  for (int i = 0; i < count; ++i) {
    if (T* found = selector(container->GetChild((start + i) % count))) return found;
  }
  return nullptr;
}

template <NamedEnum E>
E Utils::GetRandomEnum() {
  const auto& members = EnumMembers<E>::list;
  return members[engine::Random::Range(0, static_cast<int>(members.size()))].first;
}

template <NamedEnum E>
E Utils::ToEnum(std::string_view text, E defaultValue) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  if (text.empty()) return defaultValue;
  std::underlying_type_t<E> number{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error == std::errc() && end == text.data() + text.size()) return static_cast<E>(number);
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  for (const auto& [member, name] : EnumMembers<E>::list) {
    if (std::ranges::equal(name, text, {}, lower, lower)) return member;
  }
  return defaultValue;
}

}  // namespace framework
