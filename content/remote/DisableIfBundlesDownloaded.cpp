/*
 * Shows or hides the download prompt and wires its button to a warning panel that leads to the
 * preloader scene. Visibility is decided in Start alone, so a download that ends later does not
 * hide a prompt already on screen.
 */
#include "content/remote/DisableIfBundlesDownloaded.h"

#include "content/remote/RemoteContentPreloader.h"
#include "content/scenes/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "framework/panels/WarningPanel.h"

namespace content::Temporary {

void DisableIfBundlesDownloaded::OnEnable() {
  if (!m_button) return;
  engine::Ref<DisableIfBundlesDownloaded> self(this);
  // Kept in a field because OnDisable has to remove the same action that was added here.
  handler_ = engine::Action<>([self] {
    if (self) self->OnButtonClicked();
  });
  m_button->onClick += handler_;
}

void DisableIfBundlesDownloaded::OnDisable() {
  if (m_button) m_button->onClick -= handler_;
}

void DisableIfBundlesDownloaded::Start() {
  if (m_holder) m_holder->gameObject()->SetActive(!RemoteContentPreloader::IsDownloaded());
}

void DisableIfBundlesDownloaded::OnButtonClicked() {
  framework::WarningPanel* panel = framework::WarningPanel::Show(true, true);
  if (!panel) return;
  // Copied so that the accept action does not need this component to be alive.
  const std::string scene = m_preloadSceneName;
  panel->SetTitle("Additional   data   required.")
      ->SetMessage("Please,   download   all   additional   data.")
      ->OnAccept([scene] { SceneLoader::SwitchToScene(scene, true); }, true)
      ->OnCancel({}, true)
      ->OnFadeClick({}, true);
}

}  // namespace content::Temporary
