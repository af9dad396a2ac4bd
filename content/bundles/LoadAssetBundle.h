#pragma once
// LoadAssetBundle: the loadable work item that brings one framework asset bundle into
// memory, from a local file or from the bundle server through the device's bundle
// cache (one copy per file name and version hash). It waits for the network when asked,
// gives each request 30 seconds, aborts a request whose progress stalls for 35 seconds,
// switches once to the alternative server, and retries after a pause while it has
// attempts. Its receivers get the bundle, or none when it gives up.
//
// Every downloaded bundle is checked before it is cached or used: it must arrive whole
// (its Content-Length), open as a checked archive, and match the size and SHA-256 the
// bundle server's manifest lists for it, when there is one. A bundle that arrives short
// uses an attempt, so a server that cuts every answer cannot keep the loader going. A
// bundle the server does not have (404) asks the player to update the application on a
// phone, after the alternative server was tried, and then ends with none: the load never
// waits without end.
//
// The identifier is the bundle's address. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/wyn/LoadableObject.h"
#include "engine/core/Ref.h"
#include "framework/panels/WarningPanel.h"
#include "platform/content/AssetBundle.h"
#include "platform/content/Hash128.h"

namespace platform {
class WebRequest;
}

namespace content {

class LoadAssetBundle : public wyn::LoadableObject {
 public:
  using Bundle = std::shared_ptr<platform::AssetBundle>;
  using Receiver = std::function<void(Bundle)>;

  static constexpr const char* analyticsTable = "asset_bundle";
  static constexpr double kRequestTimeoutSeconds = 30.0;
  static constexpr float kStallSeconds = 35.0f;

  explicit LoadAssetBundle(std::string url);

  const std::string& bundle_url() const { return m_identifier; }
  // Opens the identifier as a local file now, hands it to the receivers and ends.
  Bundle Load();
  LoadAssetBundle& OnComplete(Receiver callback);
  LoadAssetBundle& SetGlobalVersion();
  LoadAssetBundle& SetVersion(std::uint32_t version);
  LoadAssetBundle& SetHash(const platform::Hash128& hash);
  // The size and SHA-256 the server's manifest lists for this bundle.
  LoadAssetBundle& SetExpected(std::int64_t size, std::string sha256);
  LoadAssetBundle& SetWaitNetworkReachable(bool wait);
  LoadAssetBundle& AllowUpdateApp(bool allow);
  LoadAssetBundle& AllowRestartAfterError(bool allow) { return AllowRestartAfterError(allow ? 3 : 0); }
  LoadAssetBundle& AllowRestartAfterError(int attempts);
  LoadAssetBundle& ClearAllCachedVersions();
  LoadAssetBundle& SetURL(std::string url);
  LoadAssetBundle& Reset();

  float progress() const override;
  void Dispose() override;
  bool IsCached() const;

  static bool isUsingAlternativeServer();
  static void SetUsingAlternativeServer(bool on);

  platform::Hash128 bundle_hash;
  std::vector<Receiver> OnLoadDone;
  bool allow_wait_connection = true;
  bool allow_update_app_dialogue = true;
  int allowed_attempts = 3;
  int attempts_left = 3;
  std::string last_error;
  bool cached_version = false;
  Bundle loaddedBundle;
  engine::Ref<framework::WarningPanel> network_panel;
  std::int64_t expected_size = 0;
  std::string expected_sha256;

 protected:
  engine::Routine GetInstruction() override;
  // Ends the load with the bundle (or none): the receivers get it.
  virtual void Break(Bundle bundle);
  // The file name of the identifier (the text after its last "/").
  std::string FileName() const;

 private:
  bool IsBreakOnError(std::string message);
  void UseAlternativeServer(const std::string& altPath);
  void HandleNotReachableMessage();
  Bundle CheckBody(const std::string& body, std::string& why) const;
  static bool IsDesktop();

  std::shared_ptr<platform::WebRequest> request_;
  bool loading_ = false;
};

}  // namespace content
