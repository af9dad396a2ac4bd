#include "garage/carselection/CarSelectionHandler.h"

#include <exception>

#include "driving/cars/CarIds.h"
#include "driving/cars/CarUtils.h"
#include "driving/hunting/CarHunterSE.h"
#include "driving/hunting/CarHunterSO.h"
#include "economy/ads/AdManager.h"
#include "economy/analytics/PlayerAnalytics.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/session/GameSession.h"
#include "economy/session/PlayerProgress.h"
#include "economy/session/UserGameDataContainer.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "framework/context/GameContext.h"
#include "garage/carselection/CarListIndicator.h"
#include "garage/carselection/CarSelectionList.h"
#include "garage/carselection/CarSelectionView.h"
#include "garage/carselection/PreviewCarTemplates.h"
#include "garage/tuning/SpecsTuningHandler.h"
#include "garage/ui/widgets/SimpleTimer.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace garage {

using engine::PlayerPrefs;

namespace {

// The ad service, when the game has one (a game without ads offers no ad unlocks).
economy::AdManager* Ads() { return economy::AdManager::HasInstance() ? economy::AdManager::Instance() : nullptr; }

std::string Fraction(int count, int of) { return std::to_string(count) + "/" + std::to_string(of); }

// The hunt target a car is unlocked by, or null.
std::shared_ptr<driving::CarHunterSO> HuntOf(const driving::CarConfig& config) {
  return config.CarHunterSO().empty() ? nullptr : driving::CarHunterSO::Load(config.CarHunterSO());
}

// Whether the target's keys are all collected; the look-up records the target in the
// player's progress. No progress counts as no keys.
bool AllKeys(const driving::CarHunterSO& target, int* collected = nullptr) {
  economy::PlayerProgress* progress = framework::GameContext::PlayerProgress();
  driving::CarHunterSE none;
  driving::CarHunterSE& hunt = progress ? progress->CarHunterSE : none;
  const bool all = hunt.IsAllKeysCollected(target);
  if (collected) *collected = hunt.GetParam(target.ID()).collectedKeysCount;
  return all;
}

bool Owned(const driving::CarConfig& config) { return driving::CarUtils::IsCarPurchased(&config); }

bool Rented(const driving::CarConfig& config) {
  engine::TimeSpan left;
  return driving::CarUtils::IsCarRented(&config, left);
}

}  // namespace

// ---- the rules ----

bool CarSelectionHandler::IsUsable(const driving::CarConfig& config) {
  bool usable;
  if (config.FreeRollAllowed() && !Owned(config)) {
    // A rented free-ride car stays usable while its rent runs.
    usable = driving::CarUtils::IsFreeRollAllowed(&config) || Rented(config);
  } else {
    usable = Owned(config) || Rented(config);
  }
  if (auto target = HuntOf(config)) usable = AllKeys(*target);
  return usable;
}

bool CarSelectionHandler::ApplyCarToSession(const PreviewCar& car) {
  economy::GameSession* session = framework::GameContext::GameSession();
  economy::UserGameDataContainer* choices = session ? session->UserGameDataContainer() : nullptr;
  if (!choices) return false;
  choices->SetCarConfig(std::make_shared<driving::CarConfig>(car.config()));
  choices->SetCarStats(SpecsTuningHandler::SavedStats(car.config(), car.modificationConfig()));
  return true;
}

bool CarSelectionHandler::ApplyCarToSession(const std::string& carId) {
  std::shared_ptr<driving::CarResource> car;
  if (economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider()) {
    car = catalogue->GetCarResource(carId);
  }
  if (!car && !carId.empty() && engine::Resources::Exists("Cars/" + carId)) car = driving::CarResource::Load("Cars/" + carId);
  if (!car) {
    engine::Debug::LogError(engine::Str("Car selection: there is no car '", carId, "'"));
    return false;
  }
  economy::GameSession* session = framework::GameContext::GameSession();
  economy::UserGameDataContainer* choices = session ? session->UserGameDataContainer() : nullptr;
  if (!choices) return false;
  choices->SetCarConfig(std::make_shared<driving::CarConfig>(car->config()));
  choices->SetCarStats(SpecsTuningHandler::SavedStats(car->config(), car->modificationConfig()));
  return true;
}

std::string CarSelectionHandler::SelectedCarId() const {
  economy::GameSession* session = framework::GameContext::GameSession();
  economy::UserGameDataContainer* choices = session ? session->UserGameDataContainer() : nullptr;
  return choices && choices->CarConfig() ? choices->CarConfig()->stringId() : std::string();
}

// ---- the list ----

PreviewCar* CarSelectionHandler::GetCar(int index) const {
  if (index < 0 || index >= static_cast<int>(m_loadedCars.size())) return nullptr;
  return m_loadedCars[static_cast<std::size_t>(index)].Get();
}

int CarSelectionHandler::IndexOf(const std::string& carId) const {
  const int hash = driving::StringToId(carId);
  for (std::size_t i = 0; i < m_loadedCars.size(); ++i) {
    const PreviewCar* car = m_loadedCars[i].Get();
    if (car && car->config().id() == hash && car->config().stringId() == carId) return static_cast<int>(i);
  }
  return -1;
}

void CarSelectionHandler::Add(PreviewCar* car) { Insert(loadedCount(), car); }

void CarSelectionHandler::Insert(int index, PreviewCar* car) {
  if (!car || car->config().stringId().empty() || IndexOf(car->config().stringId()) >= 0) return;
  if (index >= loadedCount() && PlayerPrefs::GetInt(car->config().stringId(), 0) < 0) return;
  if (index >= loadedCount()) {
    m_loadedCars.emplace_back(car);
    return;
  }
  if (index < 0) index = 0;
  m_loadedCars.insert(m_loadedCars.begin() + index, engine::Ref<PreviewCar>(car));
  if (m_shownCarIndex >= index) ++m_shownCarIndex;
}

// ---- loading ----

void CarSelectionHandler::Awake() {
  m_loadedCars.reserve(4);
  engine::GameObject* templates = engine::GameObject::Create("PreviewTemplates", transform());
  templates->SetActive(false);
  m_templates = templates;
  if (CarSelectionView* view = m_view.Get()) {
    view->SetBuyButtonState(false);
    view->SetFreeButtonState(false);
    view->SetNextButtonState(false);
    view->SetPreviousButtonState(false);
    view->SetShowButtonState(false);
    view->SetTuneButtonState(false);
    view->SetSelectButtonState(false);
    view->SetFreeImageState(false);
  }
  m_loading = StartRoutine(Load());
}

engine::Routine CarSelectionHandler::Load() {
  economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider();
  std::vector<std::shared_ptr<driving::CarResource>> offered;
  try {
    // The first-play list while its first car still has its free ride.
    const auto& first = _firstPlayCarList;
    const bool firstPlay = first && !first->carResources().empty() && first->carResources().front() &&
                           driving::CarUtils::IsFreeRollAllowed(&first->carResources().front()->config());
    const auto& list = firstPlay ? first : _defaultCarList;
    if (list) offered = list->carResources();
    if (catalogue && list) catalogue->SetCarList(offered);
    if (catalogue) offered = catalogue->availableCarResources();
    if (CarSelectionView* view = m_view.Get()) {
      view->SetLoadingImageState(!catalogue || catalogue->serviceState() != economy::ServiceInitState::Initialized);
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(engine::Str("Car selection: the car list did not load: ", e.what()));
  }
  for (int i = 0; i < 3; ++i) co_await engine::WaitForEndOfFrame{};
  try {
    for (const auto& car : offered) {
      if (!car || !m_templates) continue;
      engine::GameObject* go = engine::Resources::Instantiate(PreviewCarTemplates::Key(car->stringId()), m_templates->transform());
      PreviewCar* preview = go ? go->GetComponent<PreviewCar>() : nullptr;
      if (!preview) {
        engine::Debug::LogError(engine::Str("Car selection: the car '", car->stringId(), "' has no preview; it is left out"));
        if (go) engine::Object::Destroy(go);
        continue;
      }
      // The catalogue's prices (remote ones included) are the car's.
      preview->m_config = car->config();
      m_loadedCars.emplace_back(preview);
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(engine::Str("Car selection: loading the cars stopped: ", e.what()));
  }
  FinishLoading();
}

void CarSelectionHandler::FinishLoading() {
  try {
    if (CarListIndicator* dots = m_carListIndicator.Get()) dots->Init(loadedCount());
    RestoreSelection();
    if (CarSelectionView* view = m_view.Get()) view->SetLoadingImageState(false);
  } catch (const std::exception& e) {
    engine::Debug::LogError(engine::Str("Car selection: restoring the chosen car failed: ", e.what()));
  }
  m_initialized = true;
  if (CarSelectionList* list = _carSelectionList.Get()) {
    std::vector<std::shared_ptr<driving::CarResource>> cars;
    if (economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider()) {
      cars = catalogue->availableCarResources();
    } else if (_defaultCarList) {
      cars = _defaultCarList->carResources();
    }
    list->Init(cars, GetShownCar());
  }
  initialized.Invoke();
}

void CarSelectionHandler::RestoreSelection() {
  if (m_loadedCars.empty()) return;
  PreviewCar* restored = nullptr;
  if (PlayerPrefs::HasKey(m_oldSelectedCarPrefsKey)) {
    const int old = PlayerPrefs::GetInt(m_oldSelectedCarPrefsKey, -1);
    PreviewCar* car = GetCar(old);
    if (car && IsCarCanBeSelected(car->config().stringId())) {
      PlayerPrefs::SetString(m_selectedCarPrefsKey, car->config().stringId());
      MoveSelectionTo(car->config().stringId());
      restored = car;
    } else {
      PlayerPrefs::SetString(m_selectedCarPrefsKey, GetCar(0)->config().stringId());
      MoveSelectionTo(0);
      restored = GetCar(0);
    }
    PlayerPrefs::DeleteKey(m_oldSelectedCarPrefsKey);
  } else if (PlayerPrefs::HasKey(m_selectedCarPrefsKey) &&
             IsCarCanBeSelected(PlayerPrefs::GetString(m_selectedCarPrefsKey, ""))) {
    MoveSelectionTo(PlayerPrefs::GetString(m_selectedCarPrefsKey, ""));
    restored = GetShownCar();
  } else {
    MoveSelectionTo(0);
  }
  // The session rides the restored car; without one, the shown car when it is usable,
  // else the first usable car (nothing is stored for them).
  if (!restored && GetShownCar() && IsUsable(GetShownCar()->config())) restored = GetShownCar();
  for (std::size_t i = 0; !restored && i < m_loadedCars.size(); ++i) {
    if (m_loadedCars[i] && IsUsable(m_loadedCars[i]->config())) restored = m_loadedCars[i].Get();
  }
  if (restored) ApplyCarToSession(*restored);
}

// ---- moving ----

void CarSelectionHandler::MoveSelection(int amount) {
  const int count = loadedCount();
  if (count == 0) return;
  while (amount < -count) amount += count;
  const int shown = m_shownCarIndex < 0 ? 0 : m_shownCarIndex;
  const int next = (shown + (amount % count) + count) % count;
  if (next == m_shownCarIndex) return;
  m_shownCarIndex = next;
  m_shown.Invoke(GetShownCar());
  UpdateView();
}

void CarSelectionHandler::MoveSelectionTo(int index) {
  const int count = loadedCount();
  if (count == 0) return;
  while (index < 0) index += count;
  index %= count;
  if (index == m_shownCarIndex) return;
  m_shownCarIndex = index;
  UpdateView();
  m_shown.Invoke(GetShownCar());
}

void CarSelectionHandler::MoveSelectionTo(const std::string& carId) {
  if (m_loadedCars.empty()) return;
  const int index = IndexOf(carId);
  if (index < 0 || index == m_shownCarIndex) return;
  m_shownCarIndex = index;
  m_shown.Invoke(GetShownCar());
  UpdateView();
}

bool CarSelectionHandler::IsCarCanBeSelected(const std::string& carId) const {
  if (carId.empty()) return false;
  const PreviewCar* car = GetCar(IndexOf(carId));
  return car && IsUsable(car->config());
}

// ---- the view ----

void CarSelectionHandler::UpdateView() {
  PreviewCar* car = GetShownCar();
  CarSelectionView* view = m_view.Get();
  if (!car || !view) return;
  const driving::CarConfig& config = car->config();
  view->SetPreviousButtonState(true);
  view->SetNextButtonState(true);

  bool usable;
  if (config.FreeRollAllowed() && !Owned(config)) {
    usable = driving::CarUtils::IsFreeRollAllowed(&config) || Rented(config);
  } else {
    usable = Owned(config) || Rented(config);
  }
  if (auto target = HuntOf(config)) {
    int collected = 0;
    if (AllKeys(*target, &collected)) {
      usable = true;
      view->SetHunterInfoEnable(false);
    } else {
      view->SetHunterText(Fraction(collected, target->KeysTarget()));
      view->SetHunterInfoEnable(true);
      usable = false;
    }
  } else {
    view->SetHunterInfoEnable(false);
  }

  view->SetSelectButtonState(usable);
  view->SetTuneButtonState(usable);
  const bool offered = config.buyPrice() != 0 && !usable;
  view->SetBuyButtonState(offered && !config.isRewarded());
  view->SetFreeButtonState(offered && config.isRewarded());
  RefreshAdCountdown();
  if (!usable) {
    if (config.isRewarded()) {
      view->SetRewardText(Fraction(PlayerPrefs::GetInt(config.stringId(), 0), static_cast<int>(config.buyPrice())));
    } else {
      view->SetPriceText(std::to_string(config.buyPrice()));
    }
  }
  view->ShowCar(car);
  if (CarListIndicator* dots = m_carListIndicator.Get()) dots->SetIndex(m_shownCarIndex);
}

void CarSelectionHandler::RefreshAdCountdown() {
  economy::AdManager* ads = Ads();
  const engine::TimeSpan left = ads ? ads->rewardedAdTime - engine::DateTime::Now() : engine::TimeSpan();
  const bool waiting = left > engine::TimeSpan();
  if (CarSelectionView* view = m_view.Get()) view->SetFreeImageState(!waiting);
  SimpleTimer* timer = m_timer.Get();
  if (!timer) return;
  timer->gameObject()->SetActive(waiting);
  if (waiting) {
    timer->SetTime(left);
    timer->Play();
  }
}

void CarSelectionHandler::OnTimerFinished() {
  CarSelectionView* view = m_view.Get();
  if (view) view->SetFreeImageState(true);
  if (SimpleTimer* timer = m_timer.Get()) {
    timer->gameObject()->SetActive(false);
    timer->Pause();
  }
  const PreviewCar* car = GetShownCar();
  if (view && car && car->config().isRewarded() && car->config().buyPrice() != 0 && !IsUsable(car->config())) {
    view->SetFreeButtonState(true);
  }
}

// ---- buying and choosing ----

bool CarSelectionHandler::TryPurchaseCurrentCar() {
  PreviewCar* car = GetShownCar();
  if (!car) return false;
  const driving::CarConfig& config = car->config();
  // Never bought again, and a car that unlocks by ads or by its hunt keys is not for coins.
  if (Owned(config) || config.isRewarded()) return false;
  if (auto target = HuntOf(config); target && AllKeys(*target)) return false;
  economy::CurrencyManager* coins = framework::GameContext::CurrencyManager();
  const int price = static_cast<int>(config.buyPrice());
  int balance = 0;
  if (!coins || !coins->GetCurrency(economy::CurrencyType::Coins, balance) || balance < price) return false;
  if (!coins->RemoveCurrency(economy::CurrencyType::Coins, price)) return false;
  PlayerPrefs::SetInt(config.stringId(), 1);
  economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider();
  economy::PlayerAnalytics::UpdateCarCount(catalogue ? catalogue->carResources() : economy::PlayerAnalytics::CarList{});
  economy::PlayerAnalytics::OpenCar(config.stringId(), "purchase");
  economy::PlayerAnalytics::LessMoney("buyCar", price);
  UpdateView();
  quests::QuestsContext::EventBus().Invoke(quests::BuyCarEvent{});
  quests::QuestsContext::EventBus().Invoke(
      quests::CurrencyTypedEvent(economy::CurrencyType::Coins, price, quests::CurrencyEventType::CarPurchased));
  return true;
}

void CarSelectionHandler::Choose(PreviewCar* car) {
  PlayerPrefs::SetString(m_selectedCarPrefsKey, car->config().stringId());
  ApplyCarToSession(*car);
  m_selected.Invoke(car);
}

bool CarSelectionHandler::TrySelectCurrentCar() {
  PreviewCar* car = GetShownCar();
  if (!car) return false;
  const driving::CarConfig& config = car->config();
  const int price = static_cast<int>(config.buyPrice());
  bool choose = price == 0 || (config.FreeRollAllowed() && driving::CarUtils::IsFreeRollAllowed(&config)) ||
                (config.canBeRented() && Rented(config));
  if (!choose) {
    if (auto target = HuntOf(config); target && AllKeys(*target)) choose = true;
  }
  if (!choose) {
    const int stored = PlayerPrefs::GetInt(config.stringId(), 0);
    if (config.isRewarded()) {
      if (stored < price) {
        // The ad counts towards this car like one started from its watch-ad button.
        TryShowRewarded();
        return false;
      }
    } else if (stored <= 0) {
      economy::CurrencyManager* coins = framework::GameContext::CurrencyManager();
      if (!coins || !coins->RemoveCurrency(economy::CurrencyType::Coins, price)) return false;
      PlayerPrefs::SetInt(config.stringId(), 1);
    }
  }
  Choose(car);
  return true;
}

void CarSelectionHandler::SelectCurrentCar() {
  PreviewCar* car = GetShownCar();
  if (!car) return;
  PlayerPrefs::SetString(m_selectedCarPrefsKey, car->config().stringId());
  UpdateView();
  ApplyCarToSession(*car);
  m_selected.Invoke(car);
}

// ---- rewarded ads ----

void CarSelectionHandler::SubscribeToAds(economy::AdManager* ads) {
  UnsubscribeFromAds();
  m_ads = ads;
  ads->rewardedSucceded += engine::Action<>::Bind(this, &CarSelectionHandler::OnRewardedSucceded);
  ads->rewardedClosed += engine::Action<>::Bind(this, &CarSelectionHandler::OnRewardedClosed);
  ads->rewardedFailed += engine::Action<>::Bind(this, &CarSelectionHandler::OnRewardedFailed);
}

void CarSelectionHandler::UnsubscribeFromAds() {
  if (economy::AdManager* ads = m_ads.Get()) {
    ads->rewardedSucceded -= engine::Action<>::Bind(this, &CarSelectionHandler::OnRewardedSucceded);
    ads->rewardedClosed -= engine::Action<>::Bind(this, &CarSelectionHandler::OnRewardedClosed);
    ads->rewardedFailed -= engine::Action<>::Bind(this, &CarSelectionHandler::OnRewardedFailed);
  }
  m_ads = nullptr;
}

bool CarSelectionHandler::IsOurShow() const {
  const economy::AdManager* ads = m_ads.Get();
  return ads && (m_rewardedShowId == 0 || ads->ShowId() == m_rewardedShowId);
}

void CarSelectionHandler::TryShowRewarded() {
  economy::AdManager* ads = Ads();
  if (!ads || ads->IsRewardedPlaying() || ads->rewardedAdTime > engine::DateTime::Now() || !ads->IsRewardReady()) return;
  SubscribeToAds(ads);
  _isRewardedSucceeded = false;
  m_rewardedClosed = false;
  m_rewardedCarId.clear();
  m_rewardedShowId = 0;
  if (!ads->ShowRewarded()) {
    UnsubscribeFromAds();
    return;
  }
  if (m_ads) m_rewardedShowId = ads->ShowId();
}

void CarSelectionHandler::OnRewardedSucceded() {
  if (!IsOurShow()) return;
  _isRewardedSucceeded = true;
  // A reward reported after the close credits the car shown at the close.
  if (m_rewardedClosed) Credit(m_rewardedCarId);
}

void CarSelectionHandler::OnRewardedClosed() {
  if (!IsOurShow() || m_rewardedClosed) return;
  m_rewardedClosed = true;
  const PreviewCar* shown = GetShownCar();
  m_rewardedCarId = shown ? shown->config().stringId() : std::string();
  if (_isRewardedSucceeded) Credit(m_rewardedCarId);
}

void CarSelectionHandler::OnRewardedFailed() {
  if (IsOurShow()) UnsubscribeFromAds();
}

void CarSelectionHandler::Credit(const std::string& carId) {
  UnsubscribeFromAds();
  _isRewardedSucceeded = false;
  PreviewCar* car = GetCar(IndexOf(carId));
  if (!car || !car->config().isRewarded()) return;
  const driving::CarConfig& config = car->config();
  const int count = PlayerPrefs::GetInt(config.stringId(), 0) + 1;
  PlayerPrefs::SetInt(config.stringId(), count);
  const int price = static_cast<int>(config.buyPrice());
  CarSelectionView* view = m_view.Get();
  if (car != GetShownCar()) {
    UpdateView();
  } else if (count < price) {
    if (view) view->SetRewardText(Fraction(count, price));
  } else {
    if (view) {
      view->SetFreeButtonState(false);
      view->SetSelectButtonState(true);
      view->SetTuneButtonState(true);
    }
  }
  if (count >= price) economy::PlayerAnalytics::OpenCar(config.stringId(), "showAD");
  RefreshAdCountdown();
}

// ---- life ----

void CarSelectionHandler::OnEnable() {
  if (SimpleTimer* timer = m_timer.Get()) timer->finished += engine::Action<>::Bind(this, &CarSelectionHandler::OnTimerFinished);
}

void CarSelectionHandler::OnDisable() {
  if (SimpleTimer* timer = m_timer.Get()) timer->finished -= engine::Action<>::Bind(this, &CarSelectionHandler::OnTimerFinished);
}

void CarSelectionHandler::OnDestroy() {
  UnsubscribeFromAds();
  m_loadedCars.clear();
}

}  // namespace garage
