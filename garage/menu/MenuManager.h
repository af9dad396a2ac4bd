#pragma once
// MenuManager: the controller of the menu scene. When it starts it plays the menu
// music, sets the frame rate to 60 and resumes the game, waits until car selection
// has its cars, hides the loading screen and runs the start-up dialogs (the daily
// login reward, then the return reward); the default view is shown when the last
// dialog has closed. It takes the speed unit from the device's region when none was
// chosen, sends the session statistics, and at the end of its first frame opens the
// garage at once when the player came home from a ride.
//
// It also holds what the menu's buttons do: enter a view (the multiplayer view in
// multiplayer mode), enter and leave the car interior, act on the chosen map.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/core/Singleton.h"
#include "garage/menu/DialogSequence.h"

namespace economy {
class ReturnRewarded;
}
namespace multiplayer {
class NetworkMainMenu;
}
namespace quests {
class DailyRewarded;
}

namespace garage {

class CarSelectionHandler;
class CarSelectionView;
class DefaultMetricSelector;
class MapSelectionHandler;
class MenuCameraManager;
class ScreenView;
class ScreenViewManager;

class MenuManager : public framework::Singleton<MenuManager> {
 public:
  static constexpr int kTargetFrameRate = 60;

  engine::Ref<ScreenViewManager> m_screenViewManager;
  engine::Ref<ScreenView> m_multiplayerView;
  engine::Ref<ScreenView> _carSelectionView;  // opened at once after a ride
  engine::Ref<multiplayer::NetworkMainMenu> m_multiplayerManager;
  engine::Ref<MenuCameraManager> m_cameraManager;
  engine::Ref<MapSelectionHandler> m_mapSelectionHandler;
  engine::Ref<CarSelectionView> m_carSelectionView;
  engine::Ref<CarSelectionHandler> m_CarSelectionHandler;
  engine::Ref<quests::DailyRewarded> m_dailyRewarded;
  engine::Ref<economy::ReturnRewarded> m_returnRewarded;
  engine::Ref<DefaultMetricSelector> defaultMetricSelector;
  engine::Ref<DefaultMetricSelector> m_metricSelector;
  float m_delayTime = 0.35f;  // the interior swap waits for the camera move

  ScreenViewManager* screenViewManager() const { return m_screenViewManager.Get(); }
  // True once the start-up dialogs are done and the default view is shown.
  bool IsMainMenuShown() const { return m_mainMenuShown; }
  // The start-up dialog queue of this menu visit, or null before it started.
  DialogSequence* Dialogs() const { return m_dialogs.get(); }

  // The view, or in multiplayer mode the multiplayer view (connecting to the service).
  void EnterViewIfSingleplayer(ScreenView* view);
  void EnterView(ScreenView* view);
  // The shown car's interior: its inside model and its own view, with the orbit
  // camera on its interior anchor.
  void EnterCarInteriourView();
  // The same through `view` (anchored at the interior camera), the outside model
  // switched off once the camera has moved.
  void EnterCarInteriourView(ScreenView* view);
  void ExitCarInteriourView();
  // In multiplayer mode back one view and open a private room; otherwise ride the map.
  void OnMapSelected();
  void ShowDefaultView();

  void Start() override;

 private:
  engine::Routine StartMenu();
  void ActivateMainMenu();
  // The menu's music: the next clip of the music manager.
  static void StartMenuMusic();
  // Swaps the shown car's models after m_delayTime of game time.
  void ScheduleSwap(bool interiorVisible);

  std::unique_ptr<DialogSequence> m_dialogs;
  engine::RoutineHandle m_delayRoutine;
  bool m_mainMenuShown = false;
};

}  // namespace garage
