#pragma once
// MenuPlayer: what the program does in the menu as a player would: it waits for a
// view to come up and taps the menu's buttons by their objects' names (see
// garage/menu/MenuSceneBuilder.h and multiplayer/lobby/MultiplayerViewBuilder.h).

namespace app {

class MenuPlayer {
 public:
  MenuPlayer() = delete;

  // "Menu" is the active scene and no scene switch or level load runs.
  static bool MenuSettled();
  // The view by its object's name is on top of the menu's stack and fully shown.
  static bool IsShownOnTop(const char* name);
  // The object by its name is there and active in the scene.
  static bool IsShown(const char* name);
  // Taps the button of that name; false (logged) when it is not there or not tappable.
  static bool Tap(const char* name);
  // Once per frame while waiting for the main view: a start-up dialog in the way is
  // answered as a returning player does (the daily gift collected, the last ride's
  // double-coins offer declined). True once the main view is shown on top.
  static bool ReachMainView();
};

}  // namespace app
