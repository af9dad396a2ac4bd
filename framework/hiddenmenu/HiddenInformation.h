#pragma once
// HiddenInformation: the tap target of the hidden diagnostics menu. Six taps within
// 8 s of game time (pointer clicks on its object, through a canvas or, with a physics
// raycaster on the camera, on its collider) open the access window: the current scene
// gives way to the scene "HiddenMenu", and the right code (the project settings'
// hidden_menu_access_code, "7351" unless set) builds the menu window
// (HiddenWindow); closing it loads the scene that was left.
//
// isOpened is set when a menu window is built and stays set for the rest of the run.
// onCreateGUI lets code add lines to the menu's group of rows. Main thread only.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "framework/events/SafeEvent.h"
#include "framework/hiddenmenu/AccessGateWindow.h"

namespace engine {
class RectTransform;
}

namespace framework {

class HiddenWindow;
class TestHelper;

class HiddenInformation : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  // The window of the access code; it adds nothing to the gate.
  class AccessWindow : public AccessGateWindow {
   public:
    using AccessGateWindow::AccessGateWindow;
  };
  using HiddenWindow = framework::HiddenWindow;
  using TestHelper = framework::TestHelper;

  static constexpr int kTapsToOpen = 6;
  static constexpr float kTapWindow = 8.0f;  // seconds of game time from a series' first tap
  static constexpr const char* kMenuScene = "HiddenMenu";

  bool active = true;  // taps count
  int clicksInRow = 0;

  static bool isOpened();
  static void SetOpened(bool opened);
  // Raised while the menu builds its rows, with the group of rows: each subscriber may
  // add one line (70 units).
  static SafeEvent<engine::RectTransform*>& onCreateGUI();
  // The code the access window asks for (never logged).
  static std::string AccessCode();

  // Replaces the current scene by "HiddenMenu" with its camera and the access window.
  static void ShowAccessWindow();
  // An invisible square target (`size` canvas units) in the top-right corner of
  // `parent`, carrying a HiddenInformation.
  static HiddenInformation* CreateTapTarget(engine::RectTransform* parent, float size = 120.0f);
  // Builds the menu window on a new simple canvas; closing it loads `sceneName`.
  static std::shared_ptr<HiddenWindow> ShowWindow(const std::string& sceneName);

  // One tap on the target (what a pointer click does).
  void Tap();
  void ClearCountClicks();

  void OnPointerClick(engine::PointerEventData& data) override;

 private:
  engine::RoutineHandle clearCall_;
};

}  // namespace framework
