/*
 * Holds the run's single PlatformSettings and fills it from JSON. Get loads the data asset on
 * first use and Set supplies a value directly; both store it through Install, which also arranges
 * for it to be cleared at engine shutdown. The JSON library finds the from_json overloads by
 * argument type, and the one for PlatformSettings hands each section to its own overload.
 */
#include "platform/PlatformSettings.h"

#include <memory>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"

namespace platform {
namespace {

// The optional tells "nothing installed yet" apart from "installed with defaults", which Get
// relies on to load just once.
std::optional<PlatformSettings>& Current() {
  static std::optional<PlatformSettings> settings;
  return settings;
}

void Install(PlatformSettings settings) {
  bool first = !Current().has_value();
  // Assigning over an existing value reuses the same object, so a reference obtained from Get
  // stays valid and sees the new settings.
  Current() = std::move(settings);
  // Only the change from empty to filled adds a hook, so repeated Set calls do not pile them up.
  // After the hook has run, the next Get loads afresh.
  if (first && engine::Engine::IsInitialized()) engine::Engine::AddShutdownHook([] { Current().reset(); });
}

}  // namespace

void from_json(const nlohmann::json& j, RemoteConfigSettings& s) {
  // Passing the field itself as the fallback keeps its default when the key is absent. A key of
  // the wrong type makes value() throw, which abandons the conversion of the whole document.
  s.source = j.value("source", s.source);
  engine::JsonReader::ReadNumber(j, "timeoutSeconds", s.timeoutSeconds, "PlatformSettings.remoteConfig");
}

void from_json(const nlohmann::json& j, AttributionSettings& s) {
  s.appKey = j.value("appKey", s.appKey);
  s.conversionDataFile = j.value("conversionDataFile", s.conversionDataFile);
  engine::JsonReader::ReadNumber(j, "consentGranted", s.consentGranted, "PlatformSettings.attribution");
}

void from_json(const nlohmann::json& j, ContentHostSettings& s) {
  s.primaryHost = j.value("primaryHost", s.primaryHost);
  // A list of more than 8 is ignored as a whole, not shortened: with 9 entries the default hosts
  // stay. An empty list is accepted and leaves no fallback hosts.
  if (j.contains("fallbackHosts") && j["fallbackHosts"].is_array() && j["fallbackHosts"].size() <= 8) {
    s.fallbackHosts = j["fallbackHosts"].get<std::vector<std::string>>();
  }
}

void from_json(const nlohmann::json& j, RoomServiceSettings& s) {
  s.host = j.value("host", s.host);
  s.port = j.value("port", s.port);
  s.appId = j.value("appId", s.appId);
  s.fixedRegion = j.value("fixedRegion", s.fixedRegion);
  s.serializationRate = j.value("serializationRate", s.serializationRate);
  s.timeoutMs = j.value("timeoutMs", s.timeoutMs);
}

namespace {

// More lenient than a direct conversion, which would throw on a wrong type: ["a", 5, "b"] yields
// "a" and "b", and a value that is no list yields an empty result. The message names the key but
// not its content, since settings must not reach the log.
std::vector<std::string> TextList(const nlohmann::json& j, const char* key, const char* record) {
  std::vector<std::string> list;
  if (!j.contains(key)) return list;
  const auto& items = j.at(key);
  if (!items.is_array()) {
    engine::Debug::LogError(engine::Str(record, ".", key, " is not a list; ignored"));
    return list;
  }
  for (const auto& item : items) {
    if (item.is_string()) list.push_back(item.get<std::string>());
  }
  return list;
}

}  // namespace

void from_json(const nlohmann::json& j, AdsSettings& s) {
  // Assigned even when the key is absent; the default is an empty list too, so nothing is lost.
  s.managerIds = TextList(j, "managerIds", "PlatformSettings.ads");
  s.consent = j.value("consent", s.consent);
  engine::JsonReader::ReadNumber(j, "rewardedFill", s.rewardedFill, "PlatformSettings.ads");
  engine::JsonReader::ReadNumber(j, "rewardedSeconds", s.rewardedSeconds, "PlatformSettings.ads");
  s.networkName = j.value("networkName", s.networkName);
  engine::JsonReader::ReadNumber(j, "impressionRevenue", s.impressionRevenue, "PlatformSettings.ads");
}

void from_json(const nlohmann::json& j, NotificationSettings& s) {
  s.permission = j.value("permission", s.permission);
  engine::JsonReader::ReadNumber(j, "desktopNotices", s.desktopNotices, "PlatformSettings.notifications");
}

void from_json(const nlohmann::json& j, StoreSettings& s) {
  s.androidStoreUrl = j.value("androidStoreUrl", s.androidStoreUrl);
  s.iosStoreUrl = j.value("iosStoreUrl", s.iosStoreUrl);
  s.iosLookupUrl = j.value("iosLookupUrl", s.iosLookupUrl);
  s.dynamicLinkUrl = j.value("dynamicLinkUrl", s.dynamicLinkUrl);
  s.imageHosts = TextList(j, "imageHosts", "PlatformSettings.store");
  engine::JsonReader::ReadNumber(j, "timeoutSeconds", s.timeoutSeconds, "PlatformSettings.store");
}

void from_json(const nlohmann::json& j, PlatformSettings& s) {
  // An absent section keeps the defaults. One that is present is built from fresh defaults and
  // replaces the old section entirely, and it must be an object, or value() throws.
  if (j.contains("content")) s.content = j.at("content").get<ContentHostSettings>();
  if (j.contains("ads")) s.ads = j.at("ads").get<AdsSettings>();
  if (j.contains("notifications")) s.notifications = j.at("notifications").get<NotificationSettings>();
  if (j.contains("store")) s.store = j.at("store").get<StoreSettings>();
  if (j.contains("remoteConfig")) s.remoteConfig = j.at("remoteConfig").get<RemoteConfigSettings>();
  if (j.contains("attribution")) s.attribution = j.at("attribution").get<AttributionSettings>();
  if (j.contains("rooms")) s.rooms = j.at("rooms").get<RoomServiceSettings>();
}

const PlatformSettings& PlatformSettings::Get() {
  if (!Current()) {
    auto loaded = engine::Resources::Load<PlatformSettings>("PlatformSettings");
    if (!loaded) engine::Debug::LogWarning("PlatformSettings: no usable data asset; services run without a configuration");
    // Defaults are installed after a failed load as well, so later calls neither retry nor repeat
    // the warning.
    Install(loaded ? *loaded : PlatformSettings{});
  }
  return *Current();
}

// When called before the first Get, the data asset is not read at all until the stored value is
// cleared.
void PlatformSettings::Set(PlatformSettings settings) { Install(std::move(settings)); }

}  // namespace platform
