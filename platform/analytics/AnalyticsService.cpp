/*
 * Appends analytics events to a log in the data folder and reads them back through EventLog,
 * working out the path anew on each call.
 */
#include "platform/analytics/AnalyticsService.h"

#include "engine/core/Application.h"

namespace platform {

std::filesystem::path AnalyticsService::EventFile() {
  return engine::Application::PersistentDataPath() / "analytics" / "events.jsonl";
}

void AnalyticsService::LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) {
  EventLog::Append(EventFile(), name, parameters);
}

std::vector<EventRecord> AnalyticsService::ReadEvents() { return EventLog::Read(EventFile()); }

}  // namespace platform
