/*
 * Keeps the panel in step with PauseManager: Escape, a blocker tap and the application going to
 * the background change the pause, and the OnPause event shows or hides the panel. ShowPannel also
 * switches the screen's sleep timeout, so it follows each show and hide.
 */
#include "framework/panels/PausePanel.h"

#include "engine/device/Screen.h"
#include "framework/application/PauseManager.h"
#include "framework/input/KeyListener.h"

namespace framework {

void PausePanel::OnEnable() {
  DialoguePanel::OnEnable();
  // Catches up with pause changes missed while disabled, since the event is subscribed only from
  // here on.
  ShowPannel(PauseManager::IsPaused(), true);
  PauseManager::OnPause() += engine::Action<bool>::Bind(this, &PausePanel::OnPause);
  if (show_on_esc) KeyListener::AddKey(engine::KeyCode::Escape, engine::Action<engine::KeyCode>::Bind(this, &PausePanel::OnKey));
}

void PausePanel::OnDisable() {
  DialoguePanel::OnDisable();
  // Unsubscribed before the pause is lifted, so resuming does not call back into OnPause while the
  // panel is being disabled.
  PauseManager::OnPause() -= engine::Action<bool>::Bind(this, &PausePanel::OnPause);
  if (PauseManager::IsPaused()) PauseManager::SetPause(false);
  KeyListener::OnKeyPressed() -= engine::Action<engine::KeyCode>::Bind(this, &PausePanel::OnKey);
}

void PausePanel::OnPause(bool paused) {
  if (!PauseManager::IsFullscreenAdVisible()) ShowPannel(paused, true);
}

void PausePanel::OnKey(engine::KeyCode key) {
  if (key == engine::KeyCode::Escape) PauseManager::TogglePause();
}

void PausePanel::OnBlockerClick() { PauseManager::SetPause(false); }

void PausePanel::OnApplicationPause(bool paused) {
  if (paused && !ignore_application_pause) PauseManager::SetPause(true);
}

void PausePanel::ShowPannel(bool param, bool use_tween) {
  DialoguePanel::ShowPannel(param, use_tween);
  // Read once, before the first write; a later read could return the NeverSleep set below, and the
  // original value would be lost.
  if (defaultSleepTimeout == kSleepTimeoutUnread) defaultSleepTimeout = engine::Screen::SleepTimeout();
  if (defaultSleepTimeout == engine::SleepTimeout::NeverSleep) return;
  engine::Screen::SetSleepTimeout(param ? engine::SleepTimeout::NeverSleep : defaultSleepTimeout);
}

}  // namespace framework
