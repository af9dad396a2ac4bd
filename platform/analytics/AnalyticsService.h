#pragma once
// AnalyticsService: the device's analytics service. Instead of sending events off
// the device it records each one in "analytics/events.jsonl" of the data folder
// (the format of EventLog). Safe to call from any thread.

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/EventLog.h"

namespace platform {

class AnalyticsService {
 public:
  // The service's standard screen-view event and its parameters.
  static constexpr const char* ScreenViewEvent = "screen_view";
  static constexpr const char* ScreenClassParameter = "screen_class";
  static constexpr const char* ScreenNameParameter = "screen_name";
  // The service's standard spend-virtual-currency event and its parameters.
  static constexpr const char* SpendVirtualCurrencyEvent = "spend_virtual_currency";
  static constexpr const char* ItemNameParameter = "item_name";
  static constexpr const char* ValueParameter = "value";

  static void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters = {});

  // Where the events of the current data folder are recorded.
  static std::filesystem::path EventFile();
  // Every event recorded so far, oldest first.
  static std::vector<EventRecord> ReadEvents();
};

}  // namespace platform
