/*
 * Turns version texts into numbers or an order, builds store links and picks the file for a cached
 * icon. Links grow in steps: the alias goes into the plain store page, which then gets the
 * campaign tags its platform understands. A step that has nothing to work with answers an empty
 * string, and the later steps pass that on instead of building half a link.
 */
#include "economy/store/ConstSettings.h"

#include <charconv>
#include <string>

#include "economy/store/ApplicationInfo.h"
#include "economy/store/ApplicationInfoLoader.h"
#include "engine/core/Debug.h"
#include "framework/utils/Utils.h"
#include "platform/PlatformSettings.h"

namespace economy {
namespace {

// The next dot-separated part of a version as a number (its leading digits).
std::uint64_t NextPart(std::string_view& rest) {
  // Cuts the part off the front of `rest`, so repeated calls walk the version: "10b.2" gives 10
  // and leaves "2". An empty `rest` gives 0 and stays empty.
  const auto dot = rest.find('.');
  std::string_view part = rest.substr(0, dot);
  rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
  std::uint64_t value = 0;
  for (char c : part) {
    if (c < '0' || c > '9') break;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Capping at each digit keeps a very long part from wrapping around; the capped value times
    // ten plus nine still fits in 64 bits. Two parts above the cap therefore compare as equal.
    if (value > 0xFFFFFFFFull) value = 0xFFFFFFFFull;
  }
  return value;
}

}  // namespace

std::uint32_t ConstSettings::GetVersionNumber(std::string_view version) {
  std::string digits;
  for (char c : version) {
    if (c >= '0' && c <= '9') digits += c;
  }
  std::uint32_t number = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // An overflow such as "99999999999" is reported through `error`, so it ends as 1 and not as a
  // truncated number.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return 1;
  return number;
}

std::uint32_t ConstSettings::GetVersionNumber() { return GetVersionNumber(engine::Application::Version()); }

int ConstSettings::CompareVersions(std::string_view a, std::string_view b) {
  // Runs until both texts are used up, so the shorter one supplies zeros: "1.0" against "1.0.1"
  // ties twice, then 0 is below 1 and the answer is -1.
  while (!a.empty() || !b.empty()) {
    const std::uint64_t left = NextPart(a);
    const std::uint64_t right = NextPart(b);
    if (left != right) return left < right ? -1 : 1;
  }
  return 0;
}

std::string ConstSettings::GetApplicationAlias(engine::RuntimePlatform platform) {
  const std::string& identifier = engine::Application::Identifier();
  if (platform != engine::RuntimePlatform::IPhonePlayer) return identifier;
  const ApplicationInfo* info = ApplicationInfo::GetCurrent();
  // The current record may describe another application, so its id counts only when the bundle
  // matches.
  if (info && info->bundleId == identifier && !info->trackId.empty()) return info->trackId;
  return {};
}

std::string ConstSettings::GetMarketURL(const std::string& alias) {
  // Catches the empty alias that iOS gets while its own store record is not loaded.
  if (alias.size() < 2) {
    engine::Debug::LogError("ConstSettings: GetMarketURL( app_alias ) is empty");
    return {};
  }
  switch (engine::Application::Platform()) {
    case engine::RuntimePlatform::WindowsPlayer:
      return {};
    case engine::RuntimePlatform::IPhonePlayer:
      return platform::PlatformSettings::Get().store.iosStoreUrl + "/us/app/id" + alias;
    default:
      return "market://details?id=" + alias;
  }
}

std::string ConstSettings::GetUTMLink(const std::string& alias, const std::string& utm_source,
                                      const std::string& utm_medium, const std::string& utm_campaign,
                                      const std::string& bundleName) {
  std::string link = GetMarketURL(alias);
  // On iOS the plain link is not used any further, but an empty one still stops the tagging here.
  if (link.empty() || utm_source.empty()) return link;
  switch (engine::Application::Platform()) {
    case engine::RuntimePlatform::Android:
      // The store takes the whole campaign as one `referrer` value, so its inner "=" and "&" are
      // written as %3D and %26: "&referrer=utm_source%3Da%26utm_medium%3Db". Plain ones would
      // split it into separate query parameters.
      link += "&referrer=utm_source%3D" + utm_source;
      if (!utm_medium.empty()) link += "%26utm_medium%3D" + utm_medium;
      if (!utm_campaign.empty()) link += "%26utm_campaign%3D" + utm_campaign;
      return link;
    case engine::RuntimePlatform::IPhonePlayer: {
      const auto& store = platform::PlatformSettings::Get().store;
      // The store page travels as a parameter of the dynamic link, so it has to be escaped.
      std::string dynamic = store.dynamicLinkUrl + "/?" + ApplicationInfoLoader::QueryPart("link", store.iosStoreUrl + "/app/apple-store/id" + alias);
      if (!bundleName.empty()) dynamic += "&" + ApplicationInfoLoader::QueryPart("ibi", bundleName) + "&" + ApplicationInfoLoader::QueryPart("isi", alias);
      dynamic += "&" + ApplicationInfoLoader::QueryPart("utm_source", utm_source);
      if (!utm_medium.empty()) dynamic += "&" + ApplicationInfoLoader::QueryPart("utm_medium", utm_medium);
      if (!utm_campaign.empty()) dynamic += "&" + ApplicationInfoLoader::QueryPart("utm_campaign", utm_campaign);
      return dynamic + "&efr=1";
    }
    default:
      return link;
  }
}

std::string ConstSettings::GetApplicationMarketURL() {
  const std::string alias = GetApplicationAlias();
  return GetUTMLink(alias, "OpenSelf", "wyn_referral", "", alias);
}

bool ConstSettings::IsValidAlias(std::string_view alias) {
  if (alias.size() < 2 || alias.size() > 150) return false;
  // No slash, backslash or colon passes, which keeps an alias a single file name when it becomes
  // part of a path.
  for (char c : alias) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::filesystem::path> ConstSettings::GetStorageIconPath(const std::string& alias) {
  if (alias.empty()) return std::nullopt;
  // Aliases that differ only after the first "/" share one icon: "com.a.b/x" and "com.a.b/y" both
  // give "com.a.b.png".
  const std::string name = alias.substr(0, alias.find('/'));
  if (!IsValidAlias(name)) {
    engine::Debug::LogWarning("ConstSettings: an icon alias that is not a plain application name is refused");
    return std::nullopt;
  }
  const std::filesystem::path folder = engine::Application::PersistentDataPath() / cacheIconsFolder;
  try {
    // An existing folder is no error here, so this can run on each request for a path.
    std::filesystem::create_directories(folder);
  } catch (...) {
    framework::Utils::LogException(std::current_exception(), "Create storage icon");
    return std::nullopt;
  }
  return folder / (name + ".png");
}

}  // namespace economy
