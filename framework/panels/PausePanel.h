#pragma once
// PausePanel: the dialogue panel of the game's pause (PauseManager). It shows while
// the game is paused (unless a full-screen ad covers the screen), Escape toggles the
// pause, a tap on its blocker resumes, and disabling it resumes a paused game. While
// it shows the screen does not go to sleep. With ignore_application_pause off, the
// application going to the background pauses the game.

#include "engine/input/KeyCode.h"
#include "framework/panels/DialoguePanel.h"

namespace framework {

class PausePanel : public DialoguePanel {
 public:
  static constexpr int kSleepTimeoutUnread = -10;

  PausePanel() {
    anim_duration = 0.2f;
    disable_on_overlap_view = true;
  }

  bool show_on_esc = true;
  bool ignore_application_pause = true;
  int defaultSleepTimeout = kSleepTimeoutUnread;

  void IgnoreApplicationPause(bool value) { ignore_application_pause = value; }
  void ShowPannel(bool param, bool use_tween) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 protected:
  void OnBlockerClick() override;

 private:
  void OnPause(bool paused);
  void OnKey(engine::KeyCode key);
};

}  // namespace framework
