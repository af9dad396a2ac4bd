#pragma once
// AttributionService: the device's install-attribution service. One instance per
// application key. Connecting reads the install's conversion data (where the install
// came from) from the local JSON file named in PlatformSettings; events and ad revenue
// are recorded in "attribution/events.jsonl" of the data folder (the format of
// EventLog) while tracking is opted in. The application key is never logged or
// written anywhere. Main thread only.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/EventLog.h"

namespace platform {

enum class AttributionStore : int { Unknown = 0, GooglePlay = 1 };

class AttributionService {
 public:
  static constexpr const char* AdRevenueEvent = "ad_revenue";

  // The instance for the application key. A key that is not 32 upper-case letters
  // and digits gives null, with an error that does not show it.
  static AttributionService* GetInstance(const std::string& appKey);

  void SetStoreType(AttributionStore store) { store_ = store; }
  AttributionStore StoreType() const { return store_; }

  // Opts tracking in or out as the device's consent platform answers; answers whether
  // it is opted in.
  bool DecideOptInFromConsentPlatform();
  bool IsOptedIn() const { return optedIn_; }

  // Starts or resumes the session; the first connect reads the conversion data.
  void Connect();
  bool IsConnected() const { return connects_ > 0; }
  int ConnectCount() const { return connects_; }
  // The install's conversion data; an empty object when there is none.
  const nlohmann::json& ConversionData() const { return conversionData_; }

  // Records one in-app event with text values (only while connected and opted in).
  void SendEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values);
  // Records the revenue of one ad impression (only while connected and opted in).
  void TrackAdRevenue(double revenue);

  static std::filesystem::path EventFile();
  static std::vector<EventRecord> ReadEvents();

 private:
  AttributionService() = default;
  bool CanRecord(const std::string& what) const;
  void ReadConversionData();

  AttributionStore store_ = AttributionStore::Unknown;
  bool optedIn_ = false;
  int connects_ = 0;
  nlohmann::json conversionData_ = nlohmann::json::object();
};

}  // namespace platform
