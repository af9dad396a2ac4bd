#pragma once
// PlatformSettings: deployment settings of the service stand-ins, read from the data
// asset "PlatformSettings" (assets/PlatformSettings.json) on first use after
// Engine::Init. A missing or malformed asset gives the defaults below (logged).
// Keys and addresses live here, never in code; nothing here is ever logged.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

struct RemoteConfigSettings {
  // Where fetches read the configuration: an "http://" or "https://" address, or a
  // JSON file (a relative path is taken inside the assets folder). Empty: no source,
  // every fetch fails.
  std::string source;
  int timeoutSeconds = 15;
};

struct AttributionSettings {
  std::string appKey;              // 32 upper-case letters and digits
  std::string conversionDataFile;  // JSON file; relative paths are inside the data folder
  bool consentGranted = false;     // the consent platform's answer on this device
};

struct ContentHostSettings {
  // The primary content host ("content.example.com" or "127.0.0.1:8443"); empty: the
  // game runs on the content it ships and downloads nothing.
  std::string primaryHost;
  // The two fallback hosts, by IPv4 address (their certificates name the address).
  std::vector<std::string> fallbackHosts{"203.0.113.10", "203.0.113.11"};
};

struct RoomServiceSettings {
  std::string host = "127.0.0.1";  // the room server's address
  int port = 5055;
  std::string appId = "laneshift";
  std::string fixedRegion;      // empty: the best region, measured
  int serializationRate = 10;   // state streams sent per second
  int timeoutMs = 10000;        // silence after which the connection counts as lost
};

struct AdsSettings {
  // The mediation service's manager identifiers; the game builds its manager for the first.
  std::vector<std::string> managerIds;
  // The answer of the device's consent dialog: "Accepted", "Denied" or "Unknown".
  std::string consent = "Unknown";
  // Whether the mediation service has a rewarded ad to offer once it is initialised.
  bool rewardedFill = true;
  // How long the stand-in's rewarded video runs before the reward is earned.
  double rewardedSeconds = 5.0;
  // What the stand-in reports of the ads it serves.
  std::string networkName = "HouseAds";
  double impressionRevenue = 0.01;
};

struct NotificationSettings {
  // The answer of the device's notification permission prompt: a status name
  // ("Allowed", "Denied", "DeniedDontAskAgain", "NotificationsBlockedForApp").
  std::string permission = "Allowed";
  // Due notices also show through the desktop's notification service when a session
  // bus is there; they are recorded in the data folder in any case.
  bool desktopNotices = true;
};

struct StoreSettings {
  // The stores' web sites and the maker's dynamic-link service (https addresses,
  // without a trailing slash).
  std::string androidStoreUrl = "https://play.google.com";
  std::string iosStoreUrl = "https://apps.apple.com";
  std::string iosLookupUrl = "https://itunes.apple.com";
  std::string dynamicLinkUrl;
  // Hosts, besides the stores' own, that pictures of a store page may come from.
  std::vector<std::string> imageHosts;
  double timeoutSeconds = 20.0;
};

struct PlatformSettings {
  RemoteConfigSettings remoteConfig;
  AttributionSettings attribution;
  ContentHostSettings content;
  RoomServiceSettings rooms;
  AdsSettings ads;
  NotificationSettings notifications;
  StoreSettings store;

  // The settings of this run, loaded on first use.
  static const PlatformSettings& Get();
  // Replaces the settings for the rest of the run (tests and tools).
  static void Set(PlatformSettings settings);
};

void from_json(const nlohmann::json& j, RemoteConfigSettings& s);
void from_json(const nlohmann::json& j, AttributionSettings& s);
void from_json(const nlohmann::json& j, ContentHostSettings& s);
void from_json(const nlohmann::json& j, RoomServiceSettings& s);
void from_json(const nlohmann::json& j, AdsSettings& s);
void from_json(const nlohmann::json& j, NotificationSettings& s);
void from_json(const nlohmann::json& j, StoreSettings& s);
void from_json(const nlohmann::json& j, PlatformSettings& s);

}  // namespace platform
