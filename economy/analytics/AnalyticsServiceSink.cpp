/*
 * Bridges AnalyticsManager::OnLogEvent to the platform analytics service. Subscribe attaches Log
 * to the facade, and Log turns each field into a typed parameter through GetParameter before
 * making one service call. Conversion errors unwind to Log's catch block, so an event goes out
 * with all its parameters or not at all.
 */
#include "economy/analytics/AnalyticsServiceSink.h"

#include <limits>
#include <stdexcept>
#include <vector>

#include "economy/analytics/AnalyticsManager.h"
#include "economy/common/Utf16Text.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "platform/analytics/AnalyticsService.h"

namespace economy {
namespace {

using LogHandler = engine::Action<const std::string&, const FieldTable&>;

// Passes the value through unchanged or throws; it never wraps or clamps. 2147483647 passes,
// 2147483648 throws, and when the call came through Log the whole event is then dropped.
std::int64_t To32Bits(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    throw std::overflow_error("analytics value does not fit 32 bits");
  }
  return value;
}

}  // namespace

void AnalyticsServiceSink::Subscribe() {
  framework::WYNDebugExtensions::Log(framework::WYNDebug::Analytics, "Analytics forwarding starts");
  // Removing the handler before adding it keeps one subscription when Subscribe runs again; a
  // second one would send every event twice.
  AnalyticsManager::OnLogEvent -= LogHandler(&AnalyticsServiceSink::Log);
  AnalyticsManager::OnLogEvent += LogHandler(&AnalyticsServiceSink::Log);
}

platform::EventParameter AnalyticsServiceSink::GetParameter(const std::string& name, const FieldValue& value) {
  struct Visitor {
    const std::string& name;
    platform::EventParameter operator()(std::monostate) const { return platform::EventParameter::Integer(name, 0); }
    platform::EventParameter operator()(std::int32_t v) const { return platform::EventParameter::Integer(name, v); }
    platform::EventParameter operator()(std::int64_t v) const { return platform::EventParameter::Integer(name, To32Bits(v)); }
    platform::EventParameter operator()(float v) const { return platform::EventParameter::Double(name, v); }
    platform::EventParameter operator()(double v) const { return platform::EventParameter::Double(name, v); }
    platform::EventParameter operator()(const std::string& v) const {
      return platform::EventParameter::Text(name, Utf16Text::Cut(Utf16Text::Trim(v), TextParameterLimit));
    }
  };
  return std::visit(Visitor{name}, value);
}

void AnalyticsServiceSink::Log(const std::string& eventName, const FieldTable& fields) {
  try {
    const std::string name = Utf16Text::Cut(eventName, AnalyticsManager::event_name_limit);
    std::vector<platform::EventParameter> parameters;
    // This test comes before the screen branch, so a "LogScreen" event without fields goes out
    // under its own name instead of failing for lack of a message.
    if (fields.Empty()) {
      platform::AnalyticsService::LogEvent(name);
      return;
    }
    if (name == "LogScreen") {
      const FieldValue* screen = fields.Find(AnalyticsManager::default_field_name);
      if (!screen) throw std::invalid_argument("a LogScreen event without a \"message\" field");
      parameters.push_back(platform::EventParameter::Text(platform::AnalyticsService::ScreenClassParameter, ScreenClass));
      // ToText makes the message a string whatever type it was stored as, so the screen name goes
      // out as text, trimmed and cut like other texts.
      parameters.push_back(GetParameter(platform::AnalyticsService::ScreenNameParameter, FieldTable::ToText(*screen)));
      for (const auto& [field, value] : fields) {
        // The message already travels as the screen name, so only the other fields are added here.
        if (field != AnalyticsManager::default_field_name) parameters.push_back(GetParameter(field, value));
      }
      platform::AnalyticsService::LogEvent(platform::AnalyticsService::ScreenViewEvent, parameters);
      return;
    }
    for (const auto& [field, value] : fields) parameters.push_back(GetParameter(field, value));
    platform::AnalyticsService::LogEvent(name, parameters);
  } catch (...) {
    // Nothing is rethrown, so a failed event cannot interrupt the game code that logged it.
    framework::WYNDebugExtensions::Exception(framework::WYNDebug::Analytics, "AnalyticsServiceSink: event " + eventName + " not sent",
                                             std::current_exception());
  }
}

}  // namespace economy
