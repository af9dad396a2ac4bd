/*
 * Holds a list of three mirrors and moves the game between them. The automatic choice probes
 * mirrors with CheckHostRequest and passes the winner to Adopt, which switches the host, installs
 * the location transform and stores the index for the next start. The host names, the request hook
 * and its counter sit in shared run state, while the mirror list and current index belong to the
 * instance.
 */
#include "content/remote/RemoteContentHostProvider.h"

#include <algorithm>

#include "content/remote/RemoteContentDebugPanel.h"
#include "content/remote/RemoteContentHost.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/RunState.h"
#include "platform/PlatformSettings.h"
#include "platform/web/WebRequest.h"

namespace content {
namespace {
struct ProviderState {
  std::string previousHost;
  std::string currentHost;
  int bypassed = 0;
  std::function<void(platform::WebRequest&)> hook;
};
ProviderState& S() { return engine::RunState<ProviderState>(); }

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text. With "/330/" replaced by "/330/dev" the result
  // contains the searched text again, so resuming at the same place would never end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}
}  // namespace

RemoteContentHostProvider::RemoteContentHostProvider() {
  _hostMirrorList.emplace_back(RemoteContentHost::Host(), false);
  const auto& fallbacks = platform::PlatformSettings::Get().content.fallbackHosts;
  // Missing fallbacks become empty entries, so the list has three mirrors and a stored index keeps
  // its meaning.
  for (std::size_t i = 0; i < 2; ++i) _hostMirrorList.emplace_back(i < fallbacks.size() ? fallbacks[i] : "", true);
}

const std::string& RemoteContentHostProvider::PreviousHost() { return S().previousHost; }
void RemoteContentHostProvider::SetPreviousHost(std::string host) { S().previousHost = std::move(host); }
const std::string& RemoteContentHostProvider::CurrentHost() { return S().currentHost; }
void RemoteContentHostProvider::SetCurrentHost(std::string host) { S().currentHost = std::move(host); }

void RemoteContentHostProvider::SaveLastSuccessfulIndex(int index) {
  engine::PlayerPrefs::SetInt(LastSuccessfulServerIndex, index);
}

int RemoteContentHostProvider::GetLastSuccessfulIndex() { return engine::PlayerPrefs::GetInt(LastSuccessfulServerIndex, 0); }

const HostInfo& RemoteContentHostProvider::GetHostByIndex(int index) const {
  return _hostMirrorList[static_cast<std::size_t>(std::clamp(index, 0, MirrorCount() - 1))];
}

void RemoteContentHostProvider::SetHostByIndex(int index) {
  const HostInfo host = GetHostByIndex(index);
  // The previous host comes from the stored index, so this must run before the new index is saved.
  S().previousHost = GetHostByIndex(GetLastSuccessfulIndex()).Host;
  _currentHostIndex = index;
  S().currentHost = host.Host;
  RemoteContentHost::SetHost(host.Host);
  if (host.IsBypassCert) UpdateBypassCertificate();
  DebugLog("PreviousHost " + S().previousHost + ", CurrentHost " + S().currentHost + ", Bypass " +
           (host.IsBypassCert ? "True" : "False"));
}

void RemoteContentHostProvider::UpdateBypassCertificate() {
  // The hook is made once and reused; it only counts the requests it is given.
  if (!S().hook) {
    // The fallback hosts' requests: the client's full validation stands as it is.
    S().hook = [](platform::WebRequest&) { ++S().bypassed; };
  }
  platform::RemoteContentCatalog::Instance().SetWebRequestOverride(S().hook);
}

int RemoteContentHostProvider::BypassedRequests() { return S().bypassed; }

void RemoteContentHostProvider::UpdateNextHost() {
  S().previousHost = GetHostByIndex(_currentHostIndex).Host;
  // Wraps round the list: with three mirrors, index 2 is followed by 0.
  _currentHostIndex = (_currentHostIndex + 1) % MirrorCount();
  S().currentHost = GetHostByIndex(_currentHostIndex).Host;
  DebugLog("PreviousHost " + S().previousHost + ", CurrentHost " + S().currentHost);
}

void RemoteContentHostProvider::UpdatePathTransform() {
  platform::RemoteContentCatalog::Instance().SetInternalIdTransform(&MyCustomTransform);
}

std::string RemoteContentHostProvider::MyCustomTransform(const platform::RemoteContentCatalog::ResourceLocation& location) {
  // Only bundles fetched over the web are rewritten; other locations go back unchanged.
  if (location.resourceType != platform::RemoteContentCatalog::kAssetBundleType || location.internalId.rfind("http", 0) != 0)
    return location.internalId;
  std::string id = location.internalId;
  if (RemoteContentDebugPanel::IsDebugPathEnabled()) {
    const std::string version = RemoteContentHost::Version();
    id = Replace(id, "/" + version + "/", "/" + version + "/dev");
    DebugLog("Bundle location: " + id);
  }
  return id;
}

void RemoteContentHostProvider::DebugLog(const std::string& text) { engine::Debug::LogDebug("[ADR] :: " + text); }

// The host is taken by value, so the routine has its own copy across the wait. onSuccess runs
// before the routine ends, so a caller awaiting it can test its flag straight afterwards.
engine::Routine RemoteContentHostProvider::CheckHostRequest(HostInfo host, std::function<void()> onSuccess) {
  auto request = platform::WebRequest::Get("https://" + host.Host + "/AssetBundles/Laneshift/" +
                                           RemoteContentHost::Version() + "/Android/config.json");
  request->SetTimeout(15).SetMaxBytes(64 * 1024);
  if (host.IsBypassCert && S().hook) S().hook(*request);
  request->Send();
  co_await std::static_pointer_cast<engine::AsyncOperation>(request);
  if (request->Error().empty()) {
    DebugLog("Connect successful: " + request->TextForLog());
    if (onSuccess) onSuccess();
  } else {
    DebugLog("Connect error: " + request->Error());
  }
}

void RemoteContentHostProvider::Adopt(int index) {
  // Switching comes before saving, otherwise the previous host would be read from the index just
  // stored.
  SetHostByIndex(index);
  UpdatePathTransform();
  SaveLastSuccessfulIndex(index);
}

engine::Routine RemoteContentHostProvider::SetupFirstAvailableOrSavedHost() {
  if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) {
    DebugLog("Network not reachable.");
    // Offline, nothing is adopted: the host, transform and stored index stay as they were.
    co_return;
  }
  const int saved = std::clamp(GetLastSuccessfulIndex(), 0, MirrorCount() - 1);
  bool found = false;
  // Index 0 needs no check of its own, as the loop below starts there. With 2 saved and no
  // answers, the order is 2, 0, 1, 2.
  if (saved > 0) {
    co_await CheckHostRequest(GetHostByIndex(saved), [&found] { found = true; });
    if (found) {
      Adopt(saved);
      co_return;
    }
  }
  for (int i = 0; i < MirrorCount(); ++i) {
    co_await CheckHostRequest(GetHostByIndex(i), [&found] { found = true; });
    if (found) {
      Adopt(i);
      co_return;
    }
  }
  // No mirror answered, so the saved one is put in use without a successful check.
  Adopt(saved);
}

}  // namespace content
