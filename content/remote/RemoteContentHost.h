#pragma once
// RemoteContentHost: the content host and content version that every remote content
// path is made of. The catalogue's load path names them as run-time variables
// ("{RemoteContentHost.Host}", "{RemoteContentHost.Version}"), read again after each
// ClearRuntimeDataCache. The host starts as the platform settings' primary host; an
// empty host means the game runs on the content it ships.

#include <string>

#include "engine/core/Behaviour.h"

namespace content {

class RemoteContentHost : public engine::Behaviour {
 public:
  static constexpr const char* kLoadPath =
      "https://{RemoteContentHost.Host}/AssetBundles/Laneshift/{RemoteContentHost.Version}/Android";

  static const std::string& Host();
  static void SetHost(std::string host);
  static const std::string& Version();
  static void SetVersion(std::string version);

  // Points the remote content catalogue at the host (its variables and load path);
  // with no host the catalogue serves the shipped content alone.
  static void ConfigureCatalog();
};

}  // namespace content
