/*
 * Passes calls from the ride's interface on to the player car, skipping that step when car is
 * unset. Pausing also shows the pause panel, and going home first sets a flag in Buffer. Fog and
 * the Z key work without the car, on the render settings and the canvas group. The current manager
 * is kept in run state, set in Awake and read by Instance.
 */
#include "driving/ui/UIManager.h"

#include "devtools/debug/Buffer.h"
#include "driving/car/Car.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Debug.h"
#include "engine/core/RunState.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "garage/menu/UIPanelBase.h"

namespace driving {
namespace {

struct Current {
  engine::Ref<UIManager> instance;
};

}  // namespace

UIManager* UIManager::Instance() { return engine::RunState<Current>().instance.Get(); }

void UIManager::Awake() {
  engine::RunState<Current>().instance = this;
  // A group assigned beforehand wins; only an empty reference falls back to the one on this
  // object.
  if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
}

void UIManager::OnDestroy() {
  auto& current = engine::RunState<Current>().instance;
  // A newer manager may have taken the place already, so an older one clears it only while it is
  // still its own.
  if (current == this) current = nullptr;
}

void UIManager::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Z)) return;
  framework::WYNDebugExtensions::Log(framework::WYNDebug::Game, "<color=black>KeyCode.Z</color>");
  // Any alpha other than exactly 1 counts as hidden: from 0.5 the key goes to 1, and the next
  // press to 0.
  if (_canvasGroup) _canvasGroup->SetAlpha(_canvasGroup->Alpha() == 1.0f ? 0.0f : 1.0f);
}

void UIManager::OpenMainPanel() {
  framework::WYNDebugExtensions::Log(framework::WYNDebug::Game, "<color=black>Message</color>");
  if (car) car->OpenMainPanel();
}

void UIManager::OpenPausePanel() {
  if (car) car->OpenPausePanel();
  if (_uIPanelPause) _uIPanelPause->Show();
}

void UIManager::Restart() {
  if (car) car->Restart(-1.0f, false, false, -1);
}

void UIManager::GoHome() {
  devtools::Buffer::SetGarageImmediateInMenu(true);
  if (car) car->GoHome();
}

void UIManager::ChangeCamera(int) {
  if (car) car->ChangeCamera(true, true);
}

void UIManager::ChangeSteering(int type) {
  if (car) car->ChangeSteering(type);
}

void UIManager::MusicVolume(engine::Slider* slider) {
  if (car && slider) car->MusicVolume(slider->Value());
}

void UIManager::GameVolume(engine::Slider* slider) {
  if (car && slider) car->GameVolume(slider->Value());
}

void UIManager::ChangeSpeedUnits() {
  if (car) car->ChangeSpeedUnits();
}

void UIManager::ChangeFog() { engine::RenderSettings::SetFog(!engine::RenderSettings::Fog()); }

void UIManager::DoubleCoin() {
  if (car) car->DoubleCoin();
}

void UIManager::GyroSensitivityChanged() {
  if (car) car->ChangeTiltSens();
}

}  // namespace driving
