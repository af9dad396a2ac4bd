#pragma once
// CarSelectionHandler: the garage carousel's controller. When it wakes it writes the
// car list of this visit into the catalogue (the first-play list while its first car
// still has its free ride, else the default list), loads one preview per offered car,
// restores the chosen car ("SelectedCar", or the legacy index "selectedCar") and hands
// it to the session with its tuned stats, and raises `initialized` once; the menu waits
// for that. Loading always finishes: a car without a preview is left out (logged) and a
// failure on the way is logged and ends the loading with what was loaded.
//
// For the shown car it decides which of select, tune, buy and watch-ad are offered:
//   usable: owned or rented; a car with a free ride not owned yet while its free ride is
//           open or it is rented; a hunt car once all its target's keys are collected
//           (until then it shows "{0}/{1}" keys and is not usable);
//   select and tune while usable; else, for a car with a price, buy (coins) or watch an
//   ad (a car that unlocks by ads, counting the ads watched under its id).
// A car the player owns, or a hunt car unlocked by its keys, is never bought again.
//
// A rewarded ad started here credits the car shown when the ad closes, whichever order
// the ad service reports the reward and the close in. The chosen car goes to the
// session with its own tuned stats, so a ride never takes another car's stats.

#include <memory>
#include <string>
#include <vector>

#include "driving/cars/CarResource.h"
#include "economy/catalogue/CarResourceListSO.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "garage/carselection/PreviewCar.h"

namespace economy {
class AdManager;
}

namespace garage {

class CarListIndicator;
class CarSelectionList;
class CarSelectionView;
class SimpleTimer;

class CarSelectionHandler : public engine::Behaviour {
 public:
  // Raised once, when loading has finished.
  engine::Event<> initialized;
  std::shared_ptr<economy::CarResourceListSO> _firstPlayCarList;
  std::shared_ptr<economy::CarResourceListSO> _defaultCarList;
  std::string m_selectedCarPrefsKey = "SelectedCar";
  std::string m_oldSelectedCarPrefsKey = "selectedCar";
  engine::Ref<CarSelectionView> m_view;
  engine::Ref<SimpleTimer> m_timer;
  engine::Ref<CarListIndicator> m_carListIndicator;
  // Another car became the shown car (its preview template).
  engine::Event<PreviewCar*> m_shown;
  // A car was chosen (its preview template).
  engine::Event<PreviewCar*> m_selected;
  engine::Ref<CarSelectionList> _carSelectionList;

  int shownCarIndex() const { return m_shownCarIndex; }
  int loadedCount() const { return static_cast<int>(m_loadedCars.size()); }
  bool isInitialized() const { return m_initialized; }
  // The car the session rides now; empty before one is chosen or restored.
  std::string SelectedCarId() const;

  // The template at the shown index (or any index); null outside the list.
  PreviewCar* GetShownCar() const { return GetCar(m_shownCarIndex); }
  PreviewCar* GetCar(int index) const;
  // Adds a template; ignores none, an empty id, an id loaded already and a car whose
  // stored integer is negative.
  void Add(PreviewCar* car);
  void Insert(int index, PreviewCar* car);

  // Steps the shown car by the amount, round the ends.
  void MoveSelection(int amount);
  void MoveSelectionTo(int index);
  void MoveSelectionTo(const std::string& carId);
  bool IsCarCanBeSelected(const std::string& carId) const;
  // Buys the shown car for coins; false when it cannot be bought or coins are short.
  bool TryPurchaseCurrentCar();
  void TryPurchaseCurrentCarVoid() { TryPurchaseCurrentCar(); }
  // Chooses the shown car, paying for it first when needed.
  bool TrySelectCurrentCar();
  void TrySelectCurrentCarVoid() { TrySelectCurrentCar(); }
  // Chooses the shown car without a check of ownership.
  void SelectCurrentCar();
  // Shows a rewarded ad that counts towards the shown car.
  void TryShowRewarded();
  void UpdateView();

  // The rules for a car's configuration.
  static bool IsUsable(const driving::CarConfig& config);
  // The ride's car: its configuration and the stats of its saved tuning.
  static bool ApplyCarToSession(const PreviewCar& car);
  // The same for a car of the catalogue (or of the data assets); false (logged) for an
  // unknown car or without a session.
  static bool ApplyCarToSession(const std::string& carId);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Load();
  void LoadCars();
  void RestoreSelection();
  void FinishLoading();
  int IndexOf(const std::string& carId) const;
  void Choose(PreviewCar* car);
  void RefreshAdCountdown();
  void OnTimerFinished();
  void Credit(const std::string& carId);
  void SubscribeToAds(economy::AdManager* ads);
  void UnsubscribeFromAds();
  void OnRewardedSucceded();
  void OnRewardedClosed();
  void OnRewardedFailed();
  bool IsOurShow() const;

  std::vector<engine::Ref<PreviewCar>> m_loadedCars;
  engine::Ref<engine::GameObject> m_templates;  // inactive holder of the templates
  int m_shownCarIndex = -1;
  bool m_initialized = false;
  bool _isRewardedSucceeded = false;
  // The ad started here: its show number (0 while it starts), whether it has closed,
  // and the car shown when it closed.
  int m_rewardedShowId = 0;
  bool m_rewardedClosed = false;
  std::string m_rewardedCarId;
  engine::Ref<economy::AdManager> m_ads;
  engine::RoutineHandle m_loading;
};

}  // namespace garage
