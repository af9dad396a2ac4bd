#include "content/remote/RemoteContentPreloader.h"

#include "content/scenes/SceneLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/RunState.h"

namespace content {

namespace {
struct PreloaderState {
  bool isDownloaded = false;
};
PreloaderState& S() { return engine::RunState<PreloaderState>(); }

const char* ResultName(RemoteContentPreloader::Result result) {
  switch (result) {
    case RemoteContentPreloader::Result::Failed: return "Failed";
    case RemoteContentPreloader::Result::Succeeded: return "Succeeded";
    case RemoteContentPreloader::Result::UpdateNotRequired: return "UpdateNotRequired";
    case RemoteContentPreloader::Result::Cancellation: return "Cancellation";
  }
  return "";
}
}  // namespace

bool RemoteContentPreloader::IsDownloaded() { return S().isDownloaded; }

void RemoteContentPreloader::DebugLog(const std::string& message) { engine::Debug::LogDebug("[ADR] :: " + message); }

void RemoteContentPreloader::Start() {
  _autoStartLoadGame = true;
  LoadRemoteContent();
}

void RemoteContentPreloader::LoadRemoteContent() { StartRoutine(Run()); }

engine::Routine RemoteContentPreloader::Run() {
  if (m_progressText) m_progressText->SetText({});
  const Result result = Download();
  co_await engine::NextFrame{};
  DebugLog(std::string("Download complete with result ") + ResultName(result));
  S().isDownloaded = result == Result::Succeeded || result == Result::UpdateNotRequired;
  if (_autoStartLoadGame) LoadGame();
}

RemoteContentPreloader::Result RemoteContentPreloader::Download() {
  DebugLog("Total download size 0");
  return Result::UpdateNotRequired;
}

void RemoteContentPreloader::LoadGame() { SceneLoader::SwitchToScene(m_nextSceneName, false); }

}  // namespace content
