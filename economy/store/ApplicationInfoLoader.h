#pragma once
// ApplicationInfoLoader: one load of an application's store page: the Android store's
// web page (parsed for the icon, name, account, screenshot, description and version)
// or the iOS store's lookup answer ({"results":[record...]}). Every callback gets the
// sanitized record, or null when the request failed, came back empty or did not parse.
// Requests go to the hosts of PlatformSettings.store with a capped body.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/localization/Languages.h"
#include "economy/store/ApplicationInfo.h"
#include "engine/core/Application.h"

namespace platform {
class WebRequest;
}

namespace economy {

class ApplicationInfoLoader : public std::enable_shared_from_this<ApplicationInfoLoader> {
 public:
  static constexpr const char* UserAgent =
      "Mozilla/5.0 (Windows; U; WindowsNT 5.1; en-US; rv1.8.1.6) Gecko/20070725 Firefox/2.0.0.6";
  // A page longer than this is searched only from kSearchFrom on.
  static constexpr std::size_t kLongPage = 400'000;
  static constexpr std::size_t kSearchFrom = 350'000;
  static constexpr std::int64_t kMaxPageBytes = 4 * 1024 * 1024;
  // A page that did not parse is kept for diagnosis (debug builds, this much of it).
  static constexpr const char* DumpFile = "LastPageAdContent.data";
  static constexpr std::size_t kMaxDumpBytes = 64 * 1024;

  explicit ApplicationInfoLoader(engine::RuntimePlatform platform) : platform(platform) {}

  std::vector<ApplicationInfo::Callback> onLoaded;
  std::shared_ptr<platform::WebRequest> operation;
  engine::RuntimePlatform platform;
  ApplicationInfo info;

  void AddCallback(ApplicationInfo::Callback callback) {
    if (callback) onLoaded.push_back(std::move(callback));
  }

  static std::string GetAndroidAppInfoURL(const std::string& identifier, content::Languages::Language language);
  static std::string GetiOSAppInfoURL(const std::string& identifier, content::Languages::Language language);
  static std::string GetiOSAppInfoURLByiTunesId(const std::string& id, content::Languages::Language language);
  static std::string GetLanguageISO2(content::Languages::Language language, engine::RuntimePlatform platform);

  // Sends the GET; the callbacks run when it completes. The loader (made with
  // std::make_shared) stays alive until then.
  std::shared_ptr<platform::WebRequest> LoadAppInfo(const std::string& link);

  // The store pages' parsers; they fill from `base` and answer the sanitized record.
  static std::optional<ApplicationInfo> ParseAndroidPage(const std::string& body, ApplicationInfo base);
  static std::optional<ApplicationInfo> ParseiOSLookup(const std::string& body);

  // "name=value" with the value escaped for a query.
  static std::string QueryPart(const char* name, const std::string& value);

 private:
  void OnAppPageLoaded(platform::WebRequest& request);
};

}  // namespace economy
