/*
 * Checks analytics events and hands them to the subscribers of OnLogEvent; the overloads of Log
 * and LogEvent all end in the one that takes a FieldTable. That one checks the event name's
 * length, writes the debug log, checks the characters of the names and raises the event on mobile
 * platforms only. EnsureRunning hooks scene changes, so a newly active scene is also logged as a
 * screen view. The static events and game_mode are shared state, which the shutdown hook resets.
 */
#include "economy/analytics/AnalyticsManager.h"

#include <algorithm>
#include <charconv>

#include "economy/common/EnumText.h"
#include "economy/common/Utf16Text.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "framework/logging/WYNDebugExtensions.h"

namespace economy {

engine::Event<const std::string&, const FieldTable&> AnalyticsManager::OnLogEvent;
engine::Event<std::string&, engine::Scene> AnalyticsManager::OnScreenViewLog;
int AnalyticsManager::game_mode = 0;

namespace {

using framework::WYNDebug;
using framework::WYNDebugExtensions;

void OnActiveSceneChanged(engine::Scene, engine::Scene next) {
  std::string name = next.Name();
  if (name == "None") return;
  if (AnalyticsManager::game_mode > 0) name += "_" + std::to_string(AnalyticsManager::game_mode);
  // Handlers get the name by reference and may rewrite it; one that empties it keeps this screen
  // from being logged. With game_mode 2, a scene named Garage arrives here as Garage_2.
  AnalyticsManager::OnScreenViewLog.Invoke(name, next);
  if (!name.empty()) AnalyticsManager::Log(EnumText(AnalyticsEvents::LogScreen), AnalyticsManager::default_field_name, name);
}

// The facade runs from its first use after Engine::Init to Engine::Shutdown.
void EnsureRunning() {
  static bool running = false;
  // Before Engine::Init nothing is marked, so a later call tries again; once running, the hooks
  // are not added twice.
  if (running || !engine::Engine::IsInitialized()) return;
  running = true;
  engine::SceneManager::activeSceneChanged += engine::Action<engine::Scene, engine::Scene>(&OnActiveSceneChanged);
  engine::Engine::AddShutdownHook([] {
    engine::SceneManager::activeSceneChanged -= engine::Action<engine::Scene, engine::Scene>(&OnActiveSceneChanged);
    AnalyticsManager::OnLogEvent.Clear();
    AnalyticsManager::OnScreenViewLog.Clear();
    AnalyticsManager::game_mode = 0;
    // Statics outlive an engine run; resetting the flag lets the next run subscribe again.
    running = false;
  });
}

std::string FieldsAsText(const FieldTable& fields) {
  std::string text;
  for (const auto& [name, value] : fields) {
    if (!text.empty()) text += AnalyticsManager::field_separator;
    text += name + AnalyticsManager::value_separator + FieldTable::ToText(value);
  }
  return text;
}

FieldValue ParseValue(const std::string& text) {
  // Only digits with at most one dot are tried as a number: "12" becomes an integer and "1.5" a
  // float, while "-3" stays text because of its sign. A number too large for 32 bits, such as
  // "3000000000", and a lone "." also fall back to text.
  bool digitsOnly = !text.empty() && std::count(text.begin(), text.end(), '.') <= 1 &&
                    std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
  if (!digitsOnly) return text;
  const char* end = text.data() + text.size();
  if (text.find('.') != std::string::npos) {
    float f = 0;
    auto [at, error] = std::from_chars(text.data(), end, f);
    if (error == std::errc() && at == end) return f;
  } else {
    std::int32_t i = 0;
    auto [at, error] = std::from_chars(text.data(), end, i);
    if (error == std::errc() && at == end) return i;
  }
  return text;
}

}  // namespace

bool AnalyticsManager::IsValidName(const std::string& name) {
  return name.find_first_of(" :.") == std::string::npos;
}

void AnalyticsManager::Log(const std::string& eventName, const FieldTable& fields) {
  EnsureRunning();
  const std::size_t length = Utf16Text::Length(eventName);
  if (length < 1 || length > static_cast<std::size_t>(event_name_limit)) {
    WYNDebugExtensions::Error(WYNDebug::Analytics, engine::Str("Invalid parameter name: Param names can be 1..",
                                                               event_name_limit, " characters long!"));
    return;
  }
  // FieldsAsText walks the whole table, so the text is built only when this log is on.
  if (WYNDebugExtensions::IsEnabled(WYNDebug::Analytics)) {
    WYNDebugExtensions::Log(WYNDebug::Analytics, eventName + " " + FieldsAsText(fields));
  }
  // The same check on every platform, so a bad name shows in any build.
  auto refuse = [](const std::string& name) {
    if (IsValidName(name)) return false;
    WYNDebugExtensions::Error(WYNDebug::Analytics,
                              "Invalid parameter name: Param names may only contain alphanumeric characters and "
                              "underscores '_', and must start with an alphabetic character.\nName: " + name);
    return true;
  };
  if (refuse(eventName)) return;
  for (const auto& field : fields) {
    // One bad field name drops the whole event, not just that field.
    if (refuse(field.first)) return;
  }
  if (!engine::Application::IsMobilePlatform()) return;
  OnLogEvent.Invoke(eventName, fields);
}

void AnalyticsManager::Log(const std::string& eventName, const std::string& message) {
  // An empty message gives an event without fields rather than a field with an empty text.
  Log(eventName, message.empty() ? FieldTable{} : FieldTable{{default_field_name, message}});
}

void AnalyticsManager::Log(AnalyticsEvents event, const std::string& message) { Log(EnumText(event), message); }

void AnalyticsManager::Log(const std::string& eventName, const std::string& fieldName, FieldValue value) {
  Log(eventName, FieldTable{{fieldName, std::move(value)}});
}

void AnalyticsManager::Log(AnalyticsEvents event, const std::string& fieldName, FieldValue value) {
  Log(EnumText(event), fieldName, std::move(value));
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& message) {
  Log(eventName, ParseMessage(message));
}

void AnalyticsManager::LogEvent(AnalyticsEvents event, const std::string& message) { LogEvent(EnumText(event), message); }

void AnalyticsManager::LogStartApplication() { Log(EnumText(AnalyticsEvents::StartApplication), FieldTable{}); }

FieldTable AnalyticsManager::ParseMessage(const std::string& message) {
  FieldTable fields;
  std::size_t start = 0;
  // The last part sets start to size + 1, which ends the loop. An empty message makes one pass
  // with an empty part, which is skipped, and gives an empty table.
  while (start <= message.size()) {
    std::size_t stop = message.find(field_separator, start);
    if (stop == std::string::npos) stop = message.size();
    std::string part = message.substr(start, stop - start);
    start = stop + 1;
    if (part.empty()) continue;
    std::size_t colon = part.find(value_separator);
    if (colon == std::string::npos) {
      fields.Set(default_field_name, part);
      continue;
    }
    // With V as the value separator, aV1V2 gives field a the value 1: what follows a second
    // separator is dropped.
    std::size_t next = part.find(value_separator, colon + 1);
    std::string value = part.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
    // The value is trimmed before parsing, so a space before 12 does not keep it from becoming an
    // integer. The field name is taken as it stands, and Log refuses one with a space.
    fields.Set(part.substr(0, colon), ParseValue(Utf16Text::Trim(value)));
  }
  return fields;
}

// Starts the scene tracking without waiting for the first logged event.
void AnalyticsManager::OnStartup() { EnsureRunning(); }

}  // namespace economy
