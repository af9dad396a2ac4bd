#pragma once
// RemoteContentHostProvider: the content mirrors (the primary host, then the two
// fallback hosts by IPv4 address), the one in use, the last mirror that answered
// (stored under "last_host_index"), the certificate hook of the fallback hosts, the
// testers' development-path rewrite and the automatic choice of a mirror that answers.
//
// Every HTTPS request of the game is checked in full by the web client (the chain to a
// trusted root, the validity period, and the name or IPv4 address the certificate
// carries); the fallback hosts' hook changes nothing of that: nothing can turn it off.
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "content/remote/HostInfo.h"
#include "engine/core/Routine.h"
#include "platform/content/RemoteContentCatalog.h"

namespace content {

class RemoteContentHostProvider {
 public:
  static constexpr const char* LastSuccessfulServerIndex = "last_host_index";

  RemoteContentHostProvider();

  int CurrentHostIndex() const { return _currentHostIndex; }
  int MirrorCount() const { return static_cast<int>(_hostMirrorList.size()); }
  static const std::string& PreviousHost();
  static void SetPreviousHost(std::string host);
  static const std::string& CurrentHost();
  static void SetCurrentHost(std::string host);

  static void SaveLastSuccessfulIndex(int index);
  static int GetLastSuccessfulIndex();
  // The mirror at the index clamped to the list.
  const HostInfo& GetHostByIndex(int index) const;
  void SetHostByIndex(int index);
  void UpdateBypassCertificate();
  void UpdateNextHost();
  // Installs MyCustomTransform as the catalogue's location transform.
  static void UpdatePathTransform();
  static std::string MyCustomTransform(const platform::RemoteContentCatalog::ResourceLocation& location);
  static void DebugLog(const std::string& text);

  // The automatic choice: the saved mirror first, then each in order; the first that
  // answers its check is adopted (the saved one when none answers).
  engine::Routine SetupFirstAvailableOrSavedHost();
  // One host check: GET <host>/AssetBundles/Laneshift/<version>/Android/config.json.
  engine::Routine CheckHostRequest(HostInfo host, std::function<void()> onSuccess);
  // Requests the fallback hosts' hook has seen.
  static int BypassedRequests();

 private:
  void Adopt(int index);

  std::vector<HostInfo> _hostMirrorList;
  int _currentHostIndex = 0;
};

}  // namespace content
