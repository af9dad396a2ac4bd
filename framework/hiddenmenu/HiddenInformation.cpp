/*
 * Counts taps and swaps the running scene for the menu's. Tap leads to ShowAccessWindow, which
 * builds a bare scene with a camera and the code gate; the gate's success callback then calls
 * ShowWindow with the name of the scene that was left. That name is passed along as an argument
 * and not stored here.
 */
#include "framework/hiddenmenu/HiddenInformation.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunState.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/CanvasConstructor.h"
#include "framework/hiddenmenu/HiddenWindow.h"
#include "framework/settings/WYNSettings.h"
#include "framework/timing/RoutineExtensions.h"

namespace framework {
namespace {

struct MenuState {
  bool opened = false;
  SafeEvent<engine::RectTransform*> onCreateGUI;
};

MenuState& State() { return engine::RunState<MenuState>(); }

}  // namespace

bool HiddenInformation::isOpened() { return State().opened; }
void HiddenInformation::SetOpened(bool opened) { State().opened = opened; }
SafeEvent<engine::RectTransform*>& HiddenInformation::onCreateGUI() { return State().onCreateGUI; }
std::string HiddenInformation::AccessCode() { return WYNSettings::Settings().hidden_menu_access_code; }

void HiddenInformation::OnPointerClick(engine::PointerEventData&) { Tap(); }

void HiddenInformation::Tap() {
  if (!active) return;
  // The first tap of a series starts the timer and later ones do not extend it: after taps at 0,
  // 1, 2, 3 and 4 s the count is cleared at 8 s, and a tap at 9 s counts as 1.
  if (clicksInRow == 0) {
    clearCall_ = RoutineExtensions::DelayedCall(this, kTapWindow, engine::Action<>::Bind(this, &HiddenInformation::ClearCountClicks));
  }
  ++clicksInRow;
  if (clicksInRow >= kTapsToOpen) {
    // Without the kill, the old timer could clear the count of a series begun after this one.
    RoutineExtensions::Kill(clearCall_);
    clearCall_ = {};
    clicksInRow = 0;
    ShowAccessWindow();
  }
}

void HiddenInformation::ClearCountClicks() { clicksInRow = 0; }

void HiddenInformation::ShowAccessWindow() {
  // Read before the menu scene becomes active; afterwards the active name would be kMenuScene and
  // the way back would be lost.
  const std::string remembered = engine::SceneManager::GetActiveScene().Name();
  engine::Scene menu = engine::SceneManager::CreateScene(kMenuScene);
  engine::SceneManager::SetActiveScene(menu);
  // When the menu scene itself was active, the unload is skipped, because its name would also fit
  // the scene just created.
  if (!remembered.empty() && remembered != kMenuScene) engine::SceneManager::UnloadSceneAsync(remembered);

  engine::GameObject* eye = engine::GameObject::Create("Camera");
  eye->AddComponent<engine::AudioListener>();
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color(140.0f / 255.0f, 57.0f / 255.0f, 57.0f / 255.0f, 1.0f));

  AccessGateWindow::Open<AccessWindow>(
      AccessCode(), [](const std::string& sceneName) { ShowWindow(sceneName); }, remembered, true);
}

HiddenInformation* HiddenInformation::CreateTapTarget(engine::RectTransform* parent, float size) {
  engine::RectTransform* rect = nullptr;
  CanvasConstructor::AddObject("HiddenInformation", parent, rect, engine::Vector4(1.0f, 1.0f, 1.0f, 1.0f),
                               engine::Rect(0.0f, 0.0f, size, size), 1.0f, 1.0f);
  // Clear: it takes taps and shows nothing.
  rect->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  return rect->gameObject()->AddComponent<HiddenInformation>();
}

std::shared_ptr<HiddenWindow> HiddenInformation::ShowWindow(const std::string& sceneName) {
  return HiddenWindow::Open(sceneName);
}

}  // namespace framework
