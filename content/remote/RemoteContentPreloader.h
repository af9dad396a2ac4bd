#pragma once
// RemoteContentPreloader: the component of the scene between start-up and "Menu". When
// it starts it updates the remote content catalogue, adds up the bytes still missing,
// downloads every key that has bytes to fetch while the progress line ("1.25MB/3.00MB")
// and the ring move, reports each failed download to analytics ("DownloadFromServer"),
// and then switches to the next scene through the game's SceneLoader, whatever the
// outcome; the loading screen stays up until the menu hides it. With the testers'
// remote content debug mode on it shows its debug panel instead and waits for them.
//
// IsDownloaded keeps the last outcome for the run: true after Succeeded or
// UpdateNotRequired. A catalogue operation that throws counts as Failed.

#include <cstdint>
#include <memory>
#include <string>

#include "content/remote/RemoteContentDebugPanel.h"
#include "content/remote/RemoteContentHostProvider.h"
#include "content/scenes/wyn/CircleAnimationLoader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "platform/content/RemoteContentCatalog.h"

namespace content {

class RemoteContentPreloader : public engine::Behaviour {
 public:
  enum class Result : int { Failed = 0, Succeeded = 1, UpdateNotRequired = 2, Cancellation = 3 };

  // The key of the one field of this component's "DownloadFromServer" events.
  static constexpr const char* analytics_field = "status";

  static bool IsDownloaded();
  static const char* ResultName(Result result);

  void Awake() override;
  void Start() override;

  void StartLoadRemoteContent();
  void LoadRemoteContent();
  void LoadGame();
  // Bytes as mebibytes with two decimals ("1.50").
  static std::string ByteToMegabyte(std::int64_t bytes);
  static void DebugLog(const std::string& message);
  void AnalyticsLog(const std::string& status);

  engine::Ref<engine::Text> m_progressText;
  engine::Ref<wyn::CircleAnimationLoader> m_circleLoader;
  std::string m_nextSceneName = "Menu";
  engine::Ref<RemoteContentDebugPanel> _remoteContentDebug;

  RemoteContentHostProvider* hostProvider() const { return _remoteContentHostProvider.get(); }
  bool autoStartLoadGame() const { return _autoStartLoadGame; }
  // The outcome of the last run of this component; none while it runs or before.
  bool HasResult() const { return hasResult_; }
  Result LastResult() const { return lastResult_; }

 private:
  engine::Routine StartStep();
  engine::Routine Run();
  engine::Routine UpdateCatalog();
  engine::Routine Download(Result& result);
  void DownloadDependenciesAsync_Completed(platform::ContentHandle& handle);
  static std::optional<platform::WebRequestResult> GetDownloadError(const platform::ContentHandle& handle);
  void SetProgress(const std::string& text, float ring);

  bool _autoStartLoadGame = false;
  std::unique_ptr<RemoteContentHostProvider> _remoteContentHostProvider;
  bool hasResult_ = false;
  Result lastResult_ = Result::Failed;
};

}  // namespace content
