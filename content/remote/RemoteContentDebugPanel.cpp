/*
 * Gives testers a panel of buttons and toggles over the remote content settings. The two flags
 * live in run state rather than in the panel, so the static getters answer without a panel and a
 * newly built one starts from the present values. Toggles write the flags through UpdateDevPath
 * and FakeDownloadFail, mirror buttons go to the host provider, and the download and start buttons
 * run the callbacks handed to Build.
 */
#include "content/remote/RemoteContentDebugPanel.h"

#include "content/remote/RemoteContentHostProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/CanvasConstructor.h"
#include "platform/content/RemoteContentCatalog.h"

namespace content {
namespace {
struct PanelState {
  bool fakeDownloadFail = false;
  bool debugPath = false;
};
// The one way to the flags; the getters, the setters and the toggle handlers all go through it, so
// they see the same values.
PanelState& S() { return engine::RunState<PanelState>(); }
}  // namespace

bool RemoteContentDebugPanel::fakeDownloadFail() { return S().fakeDownloadFail; }
void RemoteContentDebugPanel::SetFakeDownloadFail(bool on) { S().fakeDownloadFail = on; }
bool RemoteContentDebugPanel::IsDebugPathEnabled() { return S().debugPath; }
void RemoteContentDebugPanel::SetDebugPathEnabled(bool on) { S().debugPath = on; }

void RemoteContentDebugPanel::ShowDebugPanel(bool show) {
  if (debugCanvas) debugCanvas->SetActive(show);
}

// Tells only of the panel's own switch: it can be true while a parent is inactive.
bool RemoteContentDebugPanel::IsShown() const { return debugCanvas && debugCanvas->ActiveSelf(); }

void RemoteContentDebugPanel::CleanBundleCache() { platform::RemoteContentCatalog::Instance().ClearCache(); }

void RemoteContentDebugPanel::UpdateHostIndex(int index) {
  // Without a provider the mirror buttons do nothing. Build does not assign one, so whoever needs
  // the buttons has to set it.
  if (_remoteContentHostProvider) _remoteContentHostProvider->SetHostByIndex(index);
}

// Copies the toggle's state into the flag; with no toggle assigned the flag becomes false.
void RemoteContentDebugPanel::UpdateDevPath() { S().debugPath = enableDevPath && enableDevPath->IsOn(); }

void RemoteContentDebugPanel::FakeDownloadFail() {
  S().fakeDownloadFail = fakeDownloadFailToggle && fakeDownloadFailToggle->IsOn();
}

// Builds the panel hidden under the parent and returns it; ShowDebugPanel brings it up. Either
// callback may be empty, which leaves its button without effect.
RemoteContentDebugPanel* RemoteContentDebugPanel::Build(engine::RectTransform* parent,
                                                        std::function<void()> startDownload,
                                                        std::function<void()> goOn) {
  using framework::CanvasConstructor;
  engine::RectTransform* rect = nullptr;
  engine::GameObject* root = CanvasConstructor::AddObject("RemoteContentDebug", parent, rect);
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({520.0f, 420.0f});
  root->AddComponent<engine::Image>()->SetColor(engine::Color(0.1f, 0.1f, 0.12f, 0.92f));
  auto* panel = root->AddComponent<RemoteContentDebugPanel>();
  // The canvas to switch is the panel's own object, so hiding it also deactivates this component.
  panel->debugCanvas = root;
  engine::RectTransform* column = CanvasConstructor::AddVertical(rect);
  CanvasConstructor::AddText("Remote content", column, 40.0f, 0.0f);
  engine::RectTransform* mirrors = CanvasConstructor::AddHorizontal(column);
  for (int i = 0; i < 3; ++i) {
    engine::Ref<RemoteContentDebugPanel> self(panel);
    // The index is captured by value, so each button keeps its own number from 0 to 2; a reference
    // would outlive the loop variable.
    CanvasConstructor::AddButton(mirrors, "Mirror " + std::to_string(i), [self, i] {
      if (self) self->UpdateHostIndex(i);
    })->gameObject()->SetName("Mirror" + std::to_string(i));
  }
  engine::Ref<RemoteContentDebugPanel> self(panel);
  panel->devPathHolder_ = CanvasConstructor::AddToggle(column, "Dev path", IsDebugPathEnabled(),
                                                       [self](framework::ChangeToggle*, bool) {
                                                         if (self) self->UpdateDevPath();
                                                       });
  // UpdateDevPath reads the state from this reference and not from the callback's argument. Left
  // unset, each tap would store false.
  panel->enableDevPath = panel->devPathHolder_->toggle;
  panel->failHolder_ = CanvasConstructor::AddToggle(column, "Fake download fail", fakeDownloadFail(),
                                                    [self](framework::ChangeToggle*, bool) {
                                                      if (self) self->FakeDownloadFail();
                                                    });
  // FakeDownloadFail needs this reference in the same way.
  panel->fakeDownloadFailToggle = panel->failHolder_->toggle;
  CanvasConstructor::AddButton(column, "Clean cache", [self] {
    if (self) self->CleanBundleCache();
  })->gameObject()->SetName("CleanCache");
  CanvasConstructor::AddButton(column, "Download", [startDownload] {
    // Tested because calling an empty std::function throws std::bad_function_call.
    if (startDownload) startDownload();
  })->gameObject()->SetName("Download");
  CanvasConstructor::AddButton(column, "Load game", [goOn] {
    if (goOn) goOn();
  })->gameObject()->SetName("LoadGame");
  // Switched off only after everything is in place, so the panel stays out of sight until asked
  // for.
  root->SetActive(false);
  return panel;
}

}  // namespace content
