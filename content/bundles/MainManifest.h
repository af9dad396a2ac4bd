#pragma once
// MainManifest: the bundle server's main manifest, loaded once per cache counter and
// shared by every caller. The counter ("MainManifestCacheVersion", 1 to 15) moves on a
// forced refresh, or at start-up once `update_manifest_delay` days have passed since
// "MainManifestLastTime" (every start for 0 or less), when the device has a network;
// the manifest's cache version is the global assets version times (counter + 1).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/bundles/LoadManifestBundle.h"
#include "content/localization/Languages.h"

namespace content {

class MainManifest {
 public:
  enum class State : std::uint8_t { Empty = 0, Unloaded = 1, Loaded = 2, NotFound = 3 };
  using Callback = std::function<void(const platform::AssetBundleManifest*)>;

  static constexpr const char* cache_version_key = "MainManifestCacheVersion";
  static constexpr const char* last_time_key = "MainManifestLastTime";

  // Calls back with the manifest (none when it is not used or missing): at once when it
  // is known, else when the running load ends. Answers the running load, if any. A
  // missing callback throws std::invalid_argument ("resul_call").
  static std::shared_ptr<LoadManifestBundle> GetManifest(Callback resul_call, bool force_up_version = false);
  static State GetState();
  static const platform::AssetBundleManifest* instance();
  static void Unload();
  static bool IsEnabledManifestLogic();
  static void UpdateAvailableLanguagesList(const platform::AssetBundleManifest* manifest);
  // The languages of the manifest's bundles (and the locally stored ones); names that
  // read as no language go to `nonLanguage` when given. None without a manifest.
  static std::optional<std::vector<Languages::Language>> GetAvailableInManifes(
      const platform::AssetBundleManifest* manifest, std::vector<std::string>* nonLanguage = nullptr);
  static void BufferManifest(const platform::AssetBundleManifest* manifest);
};

}  // namespace content
