/*
 * Keeps the host and version in one shared state and lets the catalogue ask for them by variable
 * name. ConfigureCatalog installs the resolver and the load path; after that, SetHost stores the
 * host and refreshes the path. SetVersion only stores, because the resolver reads the value when
 * asked.
 */
#include "content/remote/RemoteContentHost.h"

#include "engine/core/RunState.h"
#include "platform/PlatformSettings.h"
#include "platform/content/RemoteContentCatalog.h"

namespace content {
namespace {
struct HostState {
  std::string host = platform::PlatformSettings::Get().content.primaryHost;
  std::string version = "330";
};
HostState& S() { return engine::RunState<HostState>(); }

void UpdateLoadPath() {
  auto& catalog = platform::RemoteContentCatalog::Instance();
  auto settings = catalog.GetSettings();
  // Swapping one non-empty host for another gives the same template, so a path already set is not
  // configured again.
  const std::string path = S().host.empty() ? std::string() : RemoteContentHost::kLoadPath;
  if (settings.remoteLoadPath == path) return;
  settings.remoteLoadPath = path;
  catalog.Configure(settings);
}
}  // namespace

const std::string& RemoteContentHost::Host() { return S().host; }

void RemoteContentHost::SetHost(std::string host) {
  S().host = std::move(host);
  UpdateLoadPath();
}

const std::string& RemoteContentHost::Version() { return S().version; }
void RemoteContentHost::SetVersion(std::string version) { S().version = std::move(version); }

void RemoteContentHost::ConfigureCatalog() {
  // The resolver goes in before the load path whose variables it answers.
  platform::RemoteContentCatalog::Instance().SetPathVariableResolver(
      [](const std::string& name) -> std::optional<std::string> {
        if (name == "RemoteContentHost.Host") return Host();
        if (name == "RemoteContentHost.Version") return Version();
        return std::nullopt;
      });
  UpdateLoadPath();
}

}  // namespace content
