/*
 * Keeps one attribution instance per application key and records its events in a local log.
 * GetInstance checks the key and creates the instance, Connect loads the conversion data, and
 * DecideOptInFromConsentPlatform sets the consent. SendEvent and TrackAdRevenue both pass through
 * CanRecord, so nothing is written until the instance is connected and opted in. All instances
 * share one event file.
 */
#include "platform/attribution/AttributionService.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "platform/PlatformSettings.h"

namespace platform {
namespace {

constexpr const char* Prefix = "AttributionService: ";

// The map owns the instances, so callers hold plain pointers that must not be used after the
// shutdown hook clears it.
std::map<std::string, std::unique_ptr<AttributionService>>& Instances() {
  static std::map<std::string, std::unique_ptr<AttributionService>> instances;
  return instances;
}

bool IsValidKey(const std::string& key) {
  return key.size() == 32 &&
         std::all_of(key.begin(), key.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

}  // namespace

AttributionService* AttributionService::GetInstance(const std::string& appKey) {
  if (!IsValidKey(appKey)) {
    engine::Debug::LogError(engine::Str(Prefix, "the application key is missing or malformed (", appKey.size(),
                                        " characters); attribution stays off"));
    return nullptr;
  }
  auto& instances = Instances();
  // Looking up a new key already inserts an empty slot, so the size below is 1 for the first key
  // and 2 for the second. The shutdown hook is therefore added for the first key and not again for
  // the next.
  auto& slot = instances[appKey];
  if (!slot) {
    if (instances.size() == 1 && engine::Engine::IsInitialized()) {
      engine::Engine::AddShutdownHook([] { Instances().clear(); });
    }
    // The constructor is private, so std::make_unique could not call it.
    slot.reset(new AttributionService());
  }
  return slot.get();
}

bool AttributionService::DecideOptInFromConsentPlatform() {
  // The setting is read again on each call. Until the first call the instance counts as opted out.
  optedIn_ = PlatformSettings::Get().attribution.consentGranted;
  return optedIn_;
}

void AttributionService::Connect() {
  // Only the first call sees 0 and reads the file. Later calls just raise the count, even if that
  // first read found nothing.
  if (connects_++ == 0) ReadConversionData();
}

void AttributionService::ReadConversionData() {
  const std::string& name = PlatformSettings::Get().attribution.conversionDataFile;
  if (name.empty()) return;
  std::filesystem::path file = name;
  // An absolute path is used as it stands.
  if (file.is_relative()) file = engine::Application::PersistentDataPath() / file;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Debug::LogDebug(engine::Str(Prefix, "no conversion data for this install"));
    return;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  auto doc = engine::JsonReader::Parse(text, &error);
  if (!doc || !doc->is_object()) {
    engine::Debug::LogError(engine::Str(Prefix, "the conversion data file is not a JSON object; ignored", error.empty() ? "" : ": ", error));
    return;
  }
  // Replaced only once the document is known to be an object, so ConversionData stays an object
  // after every failure above.
  conversionData_ = std::move(*doc);
}

bool AttributionService::CanRecord(const std::string& what) const {
  if (connects_ > 0 && optedIn_) return true;
  // When both conditions fail, the missing connection is the reason logged.
  engine::Debug::LogDebug(engine::Str(Prefix, what, " not recorded: ", connects_ == 0 ? "not connected" : "opted out"));
  return false;
}

void AttributionService::SendEvent(const std::string& name,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
  // Events refused here are dropped, not kept for a later connect or opt-in.
  if (!CanRecord(name)) return;
  std::vector<EventParameter> parameters;
  for (const auto& [key, value] : values) parameters.push_back(EventParameter::Text(key, value));
  EventLog::Append(EventFile(), name, parameters);
}

void AttributionService::TrackAdRevenue(double revenue) {
  if (!CanRecord(AdRevenueEvent)) return;
  EventLog::Append(EventFile(), AdRevenueEvent, {EventParameter::Double("revenue", revenue)});
}

std::filesystem::path AttributionService::EventFile() {
  return engine::Application::PersistentDataPath() / "attribution" / "events.jsonl";
}

std::vector<EventRecord> AttributionService::ReadEvents() { return EventLog::Read(EventFile()); }

}  // namespace platform
