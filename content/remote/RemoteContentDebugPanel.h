#pragma once
// RemoteContentDebugPanel: the testers' panel of the preloader scene, shown instead of
// the automatic download while the remote content debug mode is on. Its controls pick
// the content mirror, switch the development path and a simulated download failure,
// clear the content cache, start the download and go on to the next scene.

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/ChangeToggle.h"

namespace engine {
class RectTransform;
}

namespace content {

class RemoteContentHostProvider;

class RemoteContentDebugPanel : public engine::Behaviour {
 public:
  // Read by the preloader's download loop and the location rewrite.
  static bool fakeDownloadFail();
  static void SetFakeDownloadFail(bool on);
  static bool IsDebugPathEnabled();
  static void SetDebugPathEnabled(bool on);

  void Init(RemoteContentHostProvider* provider) { _remoteContentHostProvider = provider; }
  void ShowDebugPanel(bool show);
  bool IsShown() const;
  // Clears the device's content cache.
  void CleanBundleCache();
  void UpdateHostIndex(int index);
  void UpdateDevPath();
  void FakeDownloadFail();

  // Lays the panel out under `parent` (hidden); `startDownload` and `goOn` are the
  // preloader's controls.
  static RemoteContentDebugPanel* Build(engine::RectTransform* parent, std::function<void()> startDownload,
                                        std::function<void()> goOn);

  engine::Ref<engine::GameObject> debugCanvas;
  engine::Ref<engine::Toggle> enableDevPath;
  engine::Ref<engine::Toggle> fakeDownloadFailToggle;
  RemoteContentHostProvider* _remoteContentHostProvider = nullptr;

 private:
  std::shared_ptr<framework::ChangeToggle> devPathHolder_;
  std::shared_ptr<framework::ChangeToggle> failHolder_;
};

}  // namespace content
