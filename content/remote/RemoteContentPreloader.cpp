/*
 * Runs the loading scene from catalogue set-up to the scene switch. Awake prepares the catalogue
 * and the host provider, which StartStep hands to the debug panel before choosing between that
 * panel and an automatic run. Run wraps Download, turns an exception into a failed result,
 * publishes the outcome and leaves the scene if _autoStartLoadGame is set. Download refreshes the
 * catalogue, measures what is missing and fetches it key by key, with a completion callback
 * reporting failures to analytics.
 */
#include "content/remote/RemoteContentPreloader.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "content/remote/RemoteContentHost.h"
#include "content/scenes/SceneLoader.h"
#include "devtools/RemoteContentDebugMenuBlock.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/settings/SpeedMetric.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/RunState.h"
#include "framework/utils/Utils.h"

namespace content {

using platform::ContentHandle;
using platform::ContentHandleStatus;
using platform::RemoteContentCatalog;

namespace {
struct PreloaderState {
  bool isDownloaded = false;
};
PreloaderState& S() { return engine::RunState<PreloaderState>(); }
}  // namespace

bool RemoteContentPreloader::IsDownloaded() { return S().isDownloaded; }

const char* RemoteContentPreloader::ResultName(Result result) {
  switch (result) {
    case Result::Failed: return "Failed";
    case Result::Succeeded: return "Succeeded";
    case Result::UpdateNotRequired: return "UpdateNotRequired";
    case Result::Cancellation: return "Cancellation";
  }
  // Reached only by a value outside the enum.
  return "";
}

void RemoteContentPreloader::DebugLog(const std::string& message) { engine::Debug::LogDebug("[ADR] :: " + message); }

std::string RemoteContentPreloader::ByteToMegabyte(std::int64_t bytes) {
  char text[64];
  // 1,310,720 bytes give "1.25". The largest 64-bit count has 13 digits before the point, so the
  // buffer is ample.
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(bytes) * (1.0 / 1048576.0));
  return text;
}

void RemoteContentPreloader::AnalyticsLog(const std::string& status) {
  economy::AnalyticsManager::Log(economy::AnalyticsEvents::DownloadFromServer, analytics_field, status);
  DebugLog(framework::Utils::ConvertToString(std::map<std::string, std::string>{{analytics_field, status}}));
}

void RemoteContentPreloader::Awake() {
  // The catalogue gets its resolver and load path here, ahead of the first catalogue operation in
  // Download.
  RemoteContentHost::ConfigureCatalog();
  _remoteContentHostProvider = std::make_unique<RemoteContentHostProvider>();
}

void RemoteContentPreloader::Start() { StartRoutine(StartStep()); }

engine::Routine RemoteContentPreloader::StartStep() {
  if (_remoteContentDebug) {
    _remoteContentDebug->Init(_remoteContentHostProvider.get());
    // The panel starts hidden and is shown again only in debug mode.
    _remoteContentDebug->ShowDebugPanel(false);
  }
  if (devtools::RemoteContentDebugMenuBlock::IsDebugMode() != 0) {
    DebugLog("Debug mode enabled");
    // With the flag off, a run started through LoadRemoteContent ends without leaving the scene.
    _autoStartLoadGame = false;
    RemoteContentHostProvider::UpdatePathTransform();
    if (_remoteContentDebug) _remoteContentDebug->ShowDebugPanel(true);
  } else {
    // Set before the run starts, because Run reads it at its end.
    _autoStartLoadGame = true;
    LoadRemoteContent();
  }
  if (!economy::SpeedMetric::IsMetricSelected()) {
    economy::AnalyticsManager::Log("NewUser", economy::FieldTable{{"Version", engine::Application::Version()}});
  }
  co_await engine::NextFrame{};
}

void RemoteContentPreloader::StartLoadRemoteContent() {
  // Unlike a bare LoadRemoteContent, this makes the run end in the scene switch even in debug
  // mode.
  _autoStartLoadGame = true;
  LoadRemoteContent();
}

void RemoteContentPreloader::LoadRemoteContent() { StartRoutine(Run()); }

void RemoteContentPreloader::LoadGame() { SceneLoader::SwitchToScene(m_nextSceneName, false); }

void RemoteContentPreloader::SetProgress(const std::string& text, float ring) {
  // Both widgets are optional; a run without them still downloads.
  if (m_progressText) m_progressText->SetText(text);
  if (m_circleLoader) m_circleLoader->SetValue(ring);
}

engine::Routine RemoteContentPreloader::Run() {
  // Cleared first, so HasResult stays false until this run has stored its outcome.
  hasResult_ = false;
  if (m_progressText) m_progressText->SetText({});
  Result result = Result::Failed;
  try {
    // Download writes into this local by reference, which is valid because Run's frame outlives
    // the awaited routine.
    co_await Download(result);
  } catch (...) {
    // A catalogue that throws is a failed run; the game still goes on.
    framework::Utils::LogException(std::current_exception(), "[ADR] :: The download failed:");
    result = Result::Failed;
  }
  DebugLog(std::string("Download complete with result ") + ResultName(result));
  S().isDownloaded = result == Result::Succeeded || result == Result::UpdateNotRequired;
  lastResult_ = result;
  hasResult_ = true;
  // Comes last, after the outcome is stored, and does not depend on it: a failed run leaves the
  // scene too.
  if (_autoStartLoadGame) LoadGame();
}

engine::Routine RemoteContentPreloader::UpdateCatalog() {
  auto& catalog = RemoteContentCatalog::Instance();
  // Clearing comes first, so the host and version variables are read again for the catalogue
  // check.
  catalog.ClearRuntimeDataCache();
  std::vector<std::string> catalogsToUpdate;
  auto check = catalog.CheckForCatalogUpdates();
  co_await std::static_pointer_cast<engine::AsyncOperation>(check);
  if (check->Status() == ContentHandleStatus::Succeeded && check->Result()) {
    // The names are copied out before the handle is released. A failed check leaves the list
    // empty, so the update is skipped and the download goes on with the catalogue at hand.
    catalogsToUpdate = *check->Result();
    DebugLog("Catalogs: " + framework::Utils::EnumerableToString(catalogsToUpdate));
  }
  check->Release();
  if (!catalogsToUpdate.empty()) {
    auto update = catalog.UpdateCatalogs(catalogsToUpdate);
    co_await std::static_pointer_cast<engine::AsyncOperation>(update);
  }
}

engine::Routine RemoteContentPreloader::Download(Result& result) {
  auto& catalog = RemoteContentCatalog::Instance();
  auto init = catalog.InitializeAsync();
  co_await std::static_pointer_cast<engine::AsyncOperation>(init);
  init->Release();
  co_await UpdateCatalog();

  std::vector<std::string> allKeys;
  for (const auto& locator : catalog.ResourceLocators()) {
    // Keys of all locators are joined without removing duplicates; a repeated key with nothing
    // left to fetch is skipped by the size check in the loop.
    allKeys.insert(allKeys.end(), locator.keys.begin(), locator.keys.end());
  }
  auto sizeHandle = catalog.GetDownloadSizeAsync(allKeys);
  co_await std::static_pointer_cast<engine::AsyncOperation>(sizeHandle);
  const std::int64_t totalSize = sizeHandle->Result().value_or(0);
  sizeHandle->Release();
  DebugLog("Total download size " + std::to_string(totalSize));
  // Past this point totalSize is above zero, which the ring's division relies on.
  if (totalSize <= 0) {
    result = Result::UpdateNotRequired;
    co_return;
  }
  std::int64_t totalDownloadedSize = 0;
  const std::string totalSizeInMb = ByteToMegabyte(totalSize);
  SetProgress("0.00MB/" + totalSizeInMb + "MB", 0.0f);

  for (const std::string& key : allKeys) {
    auto handle = catalog.DownloadDependenciesAsync(key);
    auto keySize = catalog.GetDownloadSizeAsync(key);
    co_await std::static_pointer_cast<engine::AsyncOperation>(keySize);
    const std::int64_t keyDownloadSize = keySize->Result().value_or(0);
    keySize->Release();
    if (keyDownloadSize < 1) {
      // Already here: the handle is given back at once.
      handle->Release();
      continue;
    }
    engine::Ref<RemoteContentPreloader> self(this);
    handle->OnHandleCompleted([self](ContentHandle& h) {
      // The Ref is tested because the completion may arrive when the component is gone.
      if (self) self->DownloadDependenciesAsync_Completed(h);
    });
    // The simulated failure ends the run at the first key that has bytes to fetch, before its
    // progress is shown.
    if (RemoteContentDebugPanel::fakeDownloadFail()) {
      handle->Release();
      result = Result::Failed;
      co_return;
    }
    while (!handle->IsDone()) {
      co_await engine::NextFrame{};
      // Finished keys plus the finished share of this one. With 1,048,576 bytes done, a key of the
      // same size at 0.5 and a total of 3,145,728, this is 1,572,864: the text reads
      // "1.50MB/3.00MB" and the ring stands at 0.5.
      const std::int64_t downloaded =
          totalDownloadedSize + static_cast<std::int64_t>(handle->PercentComplete() * static_cast<double>(keyDownloadSize));
      SetProgress(ByteToMegabyte(downloaded) + "MB/" + totalSizeInMb + "MB",
                  static_cast<float>(downloaded) / static_cast<float>(totalSize));
    }
    // One key without a result fails the whole run, and the remaining keys are not tried.
    if (!handle->Result()) {
      handle->Release();
      result = Result::Failed;
      co_return;
    }
    if (handle->IsValid()) handle->Release();
    // Added only once the key is complete, since the loop above already counts its partial share.
    totalDownloadedSize += keyDownloadSize;
  }
  SetProgress("Done!", 1.0f);
  // The number is the current mirror's index, so "Done|1" means the first fallback host.
  AnalyticsLog("Done|" + std::to_string(_remoteContentHostProvider ? _remoteContentHostProvider->CurrentHostIndex() : 0));
  result = Result::Succeeded;
}

std::optional<platform::WebRequestResult> RemoteContentPreloader::GetDownloadError(const ContentHandle& handle) {
  // Handles that did not fail give none, as do failures in which no provider exception is found.
  if (handle.Status() != ContentHandleStatus::Failed) return std::nullopt;
  return platform::RemoteProviderException::Find(handle.OperationException());
}

void RemoteContentPreloader::DownloadDependenciesAsync_Completed(ContentHandle& handle) {
  auto error = GetDownloadError(handle);
  // The callback also hears successful downloads, which end here without an event.
  if (!error) return;
  const std::size_t slash = error->url.rfind('/');
  // Only the file name is reported. Error "E" with code 404 for "x/skins.bundle" on mirror 1
  // becomes "E|404|skins.bundle|1".
  const std::string file = slash == std::string::npos ? error->url : error->url.substr(slash + 1);
  AnalyticsLog(error->error + "|" + std::to_string(error->responseCode) + "|" + file + "|" +
               std::to_string(_remoteContentHostProvider ? _remoteContentHostProvider->CurrentHostIndex() : 0));
}

}  // namespace content
