/*
 * Carries the menu from scene start to its first view and answers the menu's buttons. Start
 * launches a coroutine that waits for the cars and then starts the dialog queue; the queue's
 * completion event, not the coroutine, leads on to the default view, so the rest of the start-up
 * work does not wait for the dialogs. The button methods hand the actual view changes to the
 * screen view manager and ask for the multiplayer mode at each press. The delayed interior swaps
 * share one handle, so that at most one of them is pending.
 */
#include "garage/menu/MenuManager.h"

#include "content/audio/MusicManager.h"
#include "content/scenes/LoadingScreen.h"
#include "devtools/debug/Buffer.h"
#include "economy/analytics/PlayerAnalytics.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/popups/ReturnRewarded.h"
#include "economy/session/GameSession.h"
#include "economy/session/UserGameDataContainer.h"
#include "economy/settings/SpeedMetric.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/RegionInfo.h"
#include "framework/application/PauseManager.h"
#include "framework/context/GameContext.h"
#include "framework/timing/DelayedCallHandler.h"
#include "garage/camera/MenuCameraManager.h"
#include "garage/carselection/CarSelectionHandler.h"
#include "garage/carselection/CarSelectionView.h"
#include "garage/mapselection/MapSelectionHandler.h"
#include "garage/menu/DialogSequence.h"
#include "garage/views/ScreenView.h"
#include "garage/views/ScreenViewManager.h"
#include "multiplayer/NetworkManager.h"
#include "multiplayer/lobby/NetworkMainMenu.h"
#include "quests/dailyreward/DailyRewarded.h"

namespace garage {

namespace {

// Without a network manager the game counts as single player.
bool IsMultiplayer() {
  multiplayer::NetworkManager* network = framework::GameContext::NetworkManager();
  return network && network->isMultiplayer;
}

}  // namespace

void MenuManager::Start() { StartRoutine(StartMenu()); }

void MenuManager::StartMenuMusic() {
  if (content::MusicManager* music = framework::GameContext::MusicManager()) music->Menu();
}

engine::Routine MenuManager::StartMenu() {
  StartMenuMusic();
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  framework::PauseManager::SetPause(false);
  if (m_CarSelectionHandler) {
    // The wait holds its own reference, so it also ends when the car selection goes away. Of the
    // three ways out (gone, initialised, time limit) only the last is reported. Unscaled time
    // makes the limit independent of the game's time scale.
    engine::Ref<CarSelectionHandler> cars = m_CarSelectionHandler;
    // Never for ever behind the loading screen: a car selection that has not finished
    // within the limit is reported and the menu goes on.
    const float giveUpAt = engine::Time::UnscaledTime() + m_carSelectionWaitLimit;
    // A named wait: a temporary awaitable holding captures is not safe with every compiler.
    const engine::WaitUntil ready(
        [cars, giveUpAt] { return !cars || cars->isInitialized() || engine::Time::UnscaledTime() >= giveUpAt; });
    co_await ready;
    if (cars && !cars->isInitialized()) {
      engine::Debug::LogError("MenuManager: car selection did not finish loading; the menu shows without it");
    }
  } else {
    engine::Debug::LogError("MenuManager: no car selection to wait for");
  }
  ActivateMainMenu();
  // A unit chosen earlier is kept. Otherwise a metric region gives unit 0 and any other region
  // unit 1.
  if (!economy::SpeedMetric::IsMetricSelected()) {
    economy::SpeedMetric::SetSpeedUnit(engine::RegionInfo::IsMetric() ? 0 : 1);
  }
  if (economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider()) {
    economy::PlayerAnalytics::SessionStartPlayerStatistics(catalogue->carResources(), catalogue->mapConfigs());
  }
  co_await engine::WaitForEndOfFrame{};
  if (devtools::Buffer::GarageImmediateInMenu()) {
    // The request is cleared as it is taken, so it opens the garage once and a later visit to the
    // menu starts with the default view again.
    devtools::Buffer::SetGarageImmediateInMenu(false);
    if (m_screenViewManager) m_screenViewManager->TransitionToImmediately(_carSelectionView.Get());
  }
}

// Uncovers the menu before the first dialog is started. The completion handler is bound before
// Start, so that a queue finishing inside Start would still lead to the default view.
void MenuManager::ActivateMainMenu() {
  if (content::LoadingScreen* loading = content::LoadingScreen::Instance()) loading->HideLoadingScreen();
  m_dialogs = std::make_unique<DialogSequence>();
  m_dialogs->Enqueue(m_dailyRewarded.Get());
  m_dialogs->Enqueue(m_returnRewarded.Get());
  m_dialogs->QueueCompleted += engine::Action<>::Bind(this, &MenuManager::ShowDefaultView);
  m_dialogs->Start();
}

void MenuManager::ShowDefaultView() {
  if (m_screenViewManager) m_screenViewManager->ShowDefaultView();
  // Set even without a view manager: it records that the start-up dialogs are over, and
  // IsMainMenuShown reports it.
  m_mainMenuShown = true;
  if (economy::GameSession* session = framework::GameContext::GameSession()) {
    if (auto* choices = session->UserGameDataContainer()) choices->SetAppStartupCheckComplete(true);
  }
}

// In multiplayer mode the given view is ignored and the connection is started after the view
// change. Without a view manager neither happens.
void MenuManager::EnterViewIfSingleplayer(ScreenView* view) {
  if (!m_screenViewManager) return;
  if (!IsMultiplayer()) {
    m_screenViewManager->TransitionTo(view);
    return;
  }
  m_screenViewManager->TransitionTo(m_multiplayerView.Get());
  if (m_multiplayerManager) m_multiplayerManager->ConnectToServer();
}

void MenuManager::EnterView(ScreenView* view) {
  if (m_screenViewManager) m_screenViewManager->TransitionTo(view);
}

// Only hides the model being left; the callers switch the other one on at once, so both are
// visible during the delay. The callers must have checked that the car selection view and its
// shown car exist, as they are used here directly.
void MenuManager::ScheduleSwap(bool interiorVisible) {
  // A newer swap replaces the pending one. With a delay of 0.35 s, entering at 0 and leaving at
  // 0.2 cancels the hiding of the outside due at 0.35 and hides the inside at 0.55 instead.
  // Without this the outside would vanish after the player had left the interior.
  framework::DelayedCallHandler::StopDelayedCall(m_delayRoutine);
  PreviewCar* car = m_carSelectionView->shownInstance();
  // The model is picked now rather than when the call fires, so a change of the shown car in
  // between does not redirect the hiding to another car.
  engine::Ref<engine::GameObject> hide(interiorVisible ? car->carExteriourHolder() : car->carInteriourHolder());
  engine::Ref<MenuManager> self(this);
  // Bound to the menu scene: the swap dies with it.
  m_delayRoutine = framework::DelayedCallHandler::DelayedCallScaled(
      [hide, self] {
        if (hide) hide->SetActive(false);
        if (self) self->m_delayRoutine = {};
      },
      m_delayTime, false);
}

// Swaps both models in the same call, without the delay of the overload that takes a view.
void MenuManager::EnterCarInteriourView() {
  PreviewCar* car = m_carSelectionView ? m_carSelectionView->shownInstance() : nullptr;
  if (!car) return;
  if (car->carExteriourHolder()) car->carExteriourHolder()->SetActive(false);
  if (car->carInteriourHolder()) car->carInteriourHolder()->SetActive(true);
  EnterView(car->GetComponent<ScreenView>());
  if (m_cameraManager) {
    if (OrbitalObjectHandler* orbit = m_cameraManager->OrbitalObject()) orbit->SetTarget(car->interiourCamHolder());
    m_cameraManager->AllowOrbitalMovement();
  }
}

void MenuManager::EnterCarInteriourView(ScreenView* view) {
  PreviewCar* car = m_carSelectionView ? m_carSelectionView->shownInstance() : nullptr;
  if (!car) return;
  ScheduleSwap(true);
  if (car->carInteriourHolder()) car->carInteriourHolder()->SetActive(true);
  if (view) {
    // The target is set before the view is entered, so the change of view already has the interior
    // anchor to aim at.
    view->SetTarget(car->interiourCamHolder());
    EnterView(view);
  } else {
    EnterView(car->GetComponent<ScreenView>());
  }
  if (m_cameraManager) {
    if (OrbitalObjectHandler* orbit = m_cameraManager->OrbitalObject()) orbit->SetTarget(car->interiourCamHolder());
    m_cameraManager->AllowOrbitalMovement();
  }
}

// Leaves the view stack as it is; moving to another view is up to the caller.
void MenuManager::ExitCarInteriourView() {
  PreviewCar* car = m_carSelectionView ? m_carSelectionView->shownInstance() : nullptr;
  if (!car) return;
  ScheduleSwap(false);
  if (car->carExteriourHolder()) car->carExteriourHolder()->SetActive(true);
  if (m_cameraManager) {
    m_cameraManager->DisallowOrbitalMovement();
    m_cameraManager->DisableOrbitalMovement();
  }
}

void MenuManager::OnMapSelected() {
  if (IsMultiplayer()) {
    // The chosen map is the private room's.
    economy::GameSession* session = framework::GameContext::GameSession();
    // With no map chosen, the one already held by the session stays. The map is stored before the
    // room is created, so it is in place when CreatePrivateRoom runs.
    auto map = m_mapSelectionHandler ? m_mapSelectionHandler->GetSelectedMap() : nullptr;
    if (session && map) session->UserGameDataContainer()->SetMapConfig(map);
    if (m_screenViewManager) m_screenViewManager->TransitionToPrevious();
    if (m_multiplayerManager) m_multiplayerManager->CreatePrivateRoom();
    return;
  }
  if (m_mapSelectionHandler) m_mapSelectionHandler->LoadSelectedMap();
}

}  // namespace garage
