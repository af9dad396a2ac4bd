#pragma once
// ApplicationInfo: an application's store-page information (name, icon, screenshot,
// description, version, developer account), stored as JSON with these field names.
//
// The current record of this application is read once from the cache file
// "AppStoreInfo.json" in the temporary cache folder, else from the text resource built
// into the application ("AndroidAppStoreInfo", "iOSAppStoreInfo"), and refreshed from
// the store at most every 2 days (UpdateCurrent).
//
// Everything in a record came from outside: Sanitize caps its lengths, cuts texts on
// character boundaries, strips markup and keeps only https links to the stores' own
// hosts and the picture hosts of PlatformSettings.store. Every record this type hands
// out has passed it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"

namespace platform {
class WebRequest;
}

namespace economy {

struct ApplicationInfo {
  static constexpr const char* CacheFile = "AppStoreInfo.json";
  static constexpr const char* UpdateTimePrefs = "AppStoreInfoUpdateTime";
  static constexpr int RefreshDays = 2;
  // Bounds of the texts (16-bit units) and lists.
  static constexpr std::size_t kMaxNameUnits = 120;
  static constexpr std::size_t kMaxDescriptionUnits = 100;
  static constexpr std::size_t kDescriptionCutUnits = 95;
  static constexpr std::size_t kMaxVersionBytes = 32;
  static constexpr std::size_t kMaxIdBytes = 200;
  static constexpr std::size_t kMaxLinkBytes = 2048;
  static constexpr std::size_t kMaxScreenshots = 8;

  std::string artworkUrl100;
  std::vector<std::string> ipadScreenshotUrls;
  std::string trackName;
  std::string description;
  std::string trackId;
  std::string artistId;
  std::string version;
  std::string bundleId;
  bool updateDisabled = false;

  const std::string& iconURL() const { return artworkUrl100; }
  std::string imageURL() const { return ipadScreenshotUrls.empty() ? std::string() : ipadScreenshotUrls.front(); }
  void SetImageURL(std::string url) { ipadScreenshotUrls = {std::move(url)}; }
  const std::string& name() const { return trackName; }
  const std::string& accountId() const { return artistId; }

  // Caps, cuts, strips and drops what may not be shown or followed (see above).
  void Sanitize();

  // A record from JSON text (numbers of the iOS lookup become decimal texts); absent
  // (logged with `what`) for text that is not a JSON object.
  static std::optional<ApplicationInfo> Parse(const std::string& text, const char* what);
  static std::optional<ApplicationInfo> FromJson(const nlohmann::json& object);
  std::string ToJson() const;

  // The current record, or null when none could be read.
  static const ApplicationInfo* GetCurrent();
  static std::optional<ApplicationInfo> GetCurrentFromResources(engine::RuntimePlatform platform);

  using Callback = std::function<void(const ApplicationInfo*)>;
  // Refreshes the current record from the store when forced or 2 days after the last
  // refresh; the callback always gets the record (null when loading failed), at once
  // when no refresh is due. Answers the request in flight, or null.
  static std::shared_ptr<platform::WebRequest> UpdateCurrent(Callback callback, bool force);
};

// A text with every markup tag removed, the common character entities decoded and
// control characters dropped.
std::string StripMarkup(const std::string& text);
// True for an https link whose host is one of the stores' or of the allowed picture hosts.
bool IsAllowedStoreLink(const std::string& link);

}  // namespace economy
