#pragma once
// ConstSettings: the application's store-facing constants: its store alias, store
// links with campaign tagging, the numeric form of a version text, the order of two
// versions, and the folder of cached promotion icons. The stores' and the
// dynamic-link service's addresses are deployment settings (PlatformSettings.store).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Application.h"

namespace economy {

class ConstSettings {
 public:
  static constexpr const char* cacheIconsFolder = "WYNPromo";

  // The decimal digits of a version text joined and read as one number ("3.1.6" -> 316,
  // "1.0.10" -> 1010); 1 when there are no digits or they exceed 32 bits. Server folders
  // are named by this number, so its form must not change. It does not order versions:
  // use CompareVersions for that.
  static std::uint32_t GetVersionNumber(std::string_view version);
  // The same for the running application's version.
  static std::uint32_t GetVersionNumber();
  // Orders two version texts part by part ("3.1.16" is below "3.2.0", "1.0" equals
  // "1.0.0"): negative, 0 or positive. A part is its leading digits (none counts as 0).
  static int CompareVersions(std::string_view a, std::string_view b);

  // The application's identifier; on iOS the store's numeric id of the current store
  // record when it is this application's, else empty.
  static std::string GetApplicationAlias(engine::RuntimePlatform platform);
  static std::string GetApplicationAlias() { return GetApplicationAlias(engine::Application::Platform()); }
  // The store page of an application: the market link on Android (and other players),
  // the iOS store's page on iOS, empty on the desktop players of Windows and macOS and
  // for an alias shorter than 2 characters (logged).
  static std::string GetMarketURL(const std::string& alias);
  // The store page tagged with a campaign (empty parts left out).
  static std::string GetUTMLink(const std::string& alias, const std::string& utm_source, const std::string& utm_medium,
                                const std::string& utm_campaign, const std::string& bundleName);
  // The app's own store page, tagged as a visit from the app itself.
  static std::string GetApplicationMarketURL();
  // The cached promotion icon of an alias (the part before its first "/"):
  // "<data>/WYNPromo/<alias>.png". Absent for an empty alias or one that is not 2 to 150
  // of [A-Za-z0-9._], and when the folder cannot be made (logged).
  static std::optional<std::filesystem::path> GetStorageIconPath(const std::string& alias);
  // True for 2 to 150 characters of [A-Za-z0-9._].
  static bool IsValidAlias(std::string_view alias);
};

}  // namespace economy
