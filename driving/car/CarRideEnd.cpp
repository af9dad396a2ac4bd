// Car: the ride's end. A hard contact with a traffic car crashes the car: it stops,
// and after 1.5 s of real time the results panel adds the end-of-ride points to the
// score, updates the map's records and reports the ride. From there (or from the
// pause panel) the player restarts in place or goes home; the score becomes coins
// only then. A ram of a hunt target never crashes: the target counts a key.

#include <cmath>
#include <limits>
#include <string>

#include "content/audio/AudioControllerBase.h"
#include "content/audio/MusicManager.h"
#include "content/scenes/SceneLoader.h"
#include "driving/car/Car.h"
#include "driving/car/CarSceneUtils.h"
#include "driving/cars/CarPreviewIcons.h"
#include "driving/cars/CarResource.h"
#include "driving/hunting/CarHunterTarget.h"
#include "driving/hunting/CarHunterTargetCollider.h"
#include "driving/maps/MapConfig.h"
#include "driving/maps/MapRecordsLoader.h"
#include "driving/ui/AvailableCar.h"
#include "driving/ui/ScoreText.h"
#include "driving/ui/UIRestartPanelView.h"
#include "driving/ui/UIRestartPanelViewItem.h"
#include "driving/ui/UIWinPanel.h"
#include "economy/analytics/PlayerAnalytics.h"
#include "economy/catalogue/ResourceProvider.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/popups/LastResult.h"
#include "economy/settings/SpeedMetric.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "framework/application/PauseManager.h"
#include "framework/context/GameContext.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "garage/menu/MenuSceneBuilder.h"
#include "multiplayer/NetworkManager.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"

namespace driving {

using carscene::RideChoices;
using carscene::SetActive;
using carscene::SetText;
using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using quests::BonusType;

namespace {

// Above both, a contact crashes the car: impulse per step time, relative display speed.
constexpr float kCrashImpulse = 100.0f;
constexpr float kCrashSpeed = 50.0f;

void Place(const engine::Ref<engine::GameObject>& go, const Vector2& position) {
  if (!go) return;
  if (auto* rect = go->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(position);
}

// Sums in 64 bits, held at the largest score.
int SaturatingAdd(int a, long long b) {
  // 2,147,483,000 plus 1,000 gives 2,147,484,000 here and comes back as 2,147,483,647; added as
  // ints it would overflow, which is undefined in C++. Only the upper end is held.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

// Names the ride in the map records and in the saved last result: the scene of the map chosen for
// the session, or the active scene when there is no session or no map choice.
std::string SceneName() {
  if (economy::UserGameDataContainer* choices = RideChoices(); choices && choices->MapConfig()) {
    return choices->MapConfig()->m_sceneName;
  }
  return engine::SceneManager::GetActiveScene().Name();
}

}  // namespace

// ---- Contacts ----

void Car::OnCollisionEnter(const engine::Collision& collision) {
  // Once GameOver or FinishRide has set the flag, further contacts are ignored, so a pile-up does
  // not start a second ending.
  if (crash) return;
  if (hit && !hit->IsPlaying()) content::AudioControllerBase::PlayOnSource(hit.Get());
  // Another player's car crashes it only in rooms with friendly fire.
  const bool otherPlayer = collision.collider && collision.collider->Name() == "MPcolExt";
  // The order of the cases matters. A ride without crashes, a contact with something that has no
  // rigidbody, and another player's car without friendly fire come first and only nudge the camera
  // forward. The hunt target is looked for after these, and the force test applies only to what is
  // left.
  if (_noCrashGame || !collision.rigidbody || (otherPlayer && !_friendlyFire)) {
    if (cam) cam->SetPosition(cam->Position() + cam->Forward() * 0.02f);
  } else if (auto* hunted = collision.collider ? collision.collider->GetComponent<CarHunterTargetCollider>() : nullptr) {
    // A ram of the hunt target counts a key, whatever its force.
    if (CarHunterTarget* target = hunted->CarHunterTarget()) target->GetHitTarget();
  } else if (collision.impulse.Magnitude() / engine::Time::FixedDeltaTime() > kCrashImpulse &&
             collision.relativeVelocity.Magnitude() * speedMultiplier > kCrashSpeed && !_god) {
    // Both thresholds were passed and _god is off: with a 0.02 s step an impulse of 2.1 gives 2.1
    // / 0.02 = 105, above 100, while 1.9 gives 95 and only sounds the horn. The kept speed is held
    // between 20 and 400, so with a speedMultiplier of 3.6 a display speed of 36 gives 10 and is
    // raised to 20.
    crashVelocity = Mathf::Clamp(speed / speedMultiplier, 20.0f, 400.0f);
    crashHeight = cam ? cam->Position().y - transform()->Position().y : 0.0f;
    if (crashSound) content::AudioControllerBase::PlayOnSource(crashSound.Get());
    StartRoutine(GameOver(1.5f));
  } else {
    StartRoutine(CarHitSound());
  }
  // Any contact loses the drift's pending points.
  noDriftTimer = 10.0f;
  driftMode = -1;
  if (driftSound) content::AudioControllerBase::StopOnSource(driftSound.Get());
}

// Plays three horn blasts of 0.1, 0.15 and 0.9 s with gaps of 0.05 and 0.15 s, 1.35 s in all, in
// real time so that the time scale does not stretch them. The horn is checked again after each
// wait because it may be gone by then.
engine::Routine Car::CarHitSound() {
  struct Blast {
    float play, pause;
  };
  for (Blast blast : {Blast{0.1f, 0.05f}, Blast{0.15f, 0.15f}, Blast{0.9f, 0.0f}}) {
    if (!trafficHorn) co_return;
    content::AudioControllerBase::PlayOnSource(trafficHorn.Get());
    co_await engine::WaitForSecondsRealtime(blast.play);
    if (!trafficHorn) co_return;
    content::AudioControllerBase::StopOnSource(trafficHorn.Get());
    if (blast.pause > 0.0f) co_await engine::WaitForSecondsRealtime(blast.pause);
  }
}

// ---- The crash and the results ----

engine::Routine Car::GameOver(float timeSec) {
  // Set before the first wait, so that contacts, overtakes and bonus pick-ups are ignored while
  // the routine sleeps.
  crash = true;
  _cameraClosestDistance = closestDistance;
  if (rig) rig->SetVelocity(Vector3::Zero());
  OnCrashed.Invoke(this);
  if (economy::UserGameDataContainer* choices = RideChoices()) {
    quests::QuestsContext::EventBus().Invoke(quests::PlayerCrushEvent(
        choices->CarConfig() ? choices->CarConfig()->m_id : std::string(),
        choices->MapConfig() ? choices->MapConfig()->m_sceneName : std::string(), choices->TrafficMode() == 1));
  }
  if (_networkManager && _networkManager->isMultiplayer) {
    // In a room the ride goes on: back on the road a second later.
    co_await engine::WaitForSecondsRealtime(1.0f);
    // Asked again because the room may have been left during the wait. The ride then ends as a
    // single-player one does, after the full timeSec on top: 1.0 + 1.5 = 2.5 s after the crash.
    if (_networkManager && _networkManager->isMultiplayer) {
      MPRestart();
      co_return;
    }
  }
  co_await engine::WaitForSecondsRealtime(timeSec);
  OpenRestartPanel();
}

// Adds the end-of-ride points to score itself, so it must run once per ride; GameOver and
// FinishRide both set the crash flag before calling it.
void Car::OpenRestartPanel() {
  ResetScoreAnimation();
  SetActive(MainPanel, false);
  SetActive(SteeringTypePanel, false);
  SetActive(PausePanel, false);
  SetActive(RestartPanel, true);
  // The panel starts 720 above its place and the score holders 300 to either side; SlideResults
  // then brings all three to zero.
  Place(RestartPanel, {0.0f, 720.0f});
  Place(rightScoreTransform, {300.0f, 0.0f});
  Place(leftScoreTransform, {-300.0f, 0.0f});
  if (_availableCar) _availableCar->Show();

  // The best score compares the score the ride collected, before the end sums.
  MapRecordsSaveData records;
  records.id = SceneName();
  MapRecordsLoader* loader = MapRecordsLoader::Instance();
  if (loader) {
    economy::UserGameDataContainer* choices = RideChoices();
    if (choices && choices->MapConfig()) {
      loader->LoadRecords(*choices->MapConfig(), records);
    } else {
      loader->LoadRecords(records.id, records);
    }
  } else {
    // The records then start from their defaults and take only this ride's values: the panel still
    // has figures to show, but nothing is saved.
    engine::Debug::LogError("Car: no map records loader; the ride's records are not kept");
  }
  // With 8,000 collected and 1,200 of end sums, the record is compared with 8,000, while the total
  // and the coins use 9,200. Moving this below the add calls would change what the stored record
  // means.
  records.maxScore = Mathf::Max(records.maxScore, score);

  UIRestartPanelView* view = _uIWinPanel ? _uIWinPanel->PanelView() : nullptr;
  auto row = [view](PanelViewItemType type, const std::string& amount, const std::string& money) {
    UIRestartPanelViewItem* item = view ? view->GetViewItem(type) : nullptr;
    if (item) item->SetAmountText(amount).SetMoneyText(money);
  };
  // Takes the points in 64 bits, so that a product such as the overtakes times five cannot
  // overflow before SaturatingAdd holds the total.
  auto add = [&](PanelViewItemType type, const std::string& amount, long long points) {
    score = SaturatingAdd(score, points);
    row(type, amount, std::to_string(points));
  };
  auto count = [this](BonusType type) {
    return static_cast<long long>(std::count(_collectedBonusesTypes.begin(), _collectedBonusesTypes.end(), type));
  };

  row(PanelViewItemType::CollectedMoney_Score, "", std::to_string(score));
  // Whole seconds earn five points each: 83.7 s floors to 83 and gives 415.
  add(PanelViewItemType::TimeOfTrip, scoretext::OneDecimal(_timeOfTrip),
      static_cast<long long>(std::floor(_timeOfTrip)) * 5);
  add(PanelViewItemType::PassedDistanceOdometer, scoretext::OneDecimal(_passedDistanceOdometer),
      static_cast<long long>(std::floor(_passedDistanceOdometer / 3.0f)));
  // The top speed and, below, the best drift score are added point for point. Each also raises its
  // record, which has to happen before SaveRecords further down.
  add(PanelViewItemType::MaxSpeed, std::to_string(maxSpeed), maxSpeed);
  records.maxSpeed = Mathf::Max(records.maxSpeed, maxSpeed);
  add(PanelViewItemType::MaxDriftScore, std::to_string(maxDriftScore), maxDriftScore);
  records.maxDrift = Mathf::Max(records.maxDrift, maxDriftScore);
  add(PanelViewItemType::OvertakeCount, std::to_string(_overtakeCount), static_cast<long long>(_overtakeCount) * 5);
  add(PanelViewItemType::MaxDriftDuration, scoretext::OneDecimal(_maxDriftDuration),
      static_cast<long long>(std::floor(_maxDriftDuration)) * 5);
  // The multiplier is scaled before the floor: 1.35 * 5 = 6.75 floors to 6 and gives 12 points, so
  // each full 0.2 of the multiplier is worth 2.
  add(PanelViewItemType::ScoreMultiplier, scoretext::OneDecimal(scoreMultiplier),
      static_cast<long long>(std::floor(scoreMultiplier * 5.0f)) * 2);
  // Each collected pick-up earns 20 more points here, so three of a kind give 60. The 500 and 1500
  // pick-ups already paid their face value in TakeBonus; this comes on top.
  const struct {
    PanelViewItemType row;
    BonusType bonus;
  } bonusRows[] = {{PanelViewItemType::BonusPoints_500, BonusType::Points_500},
                   {PanelViewItemType::BonusPoints_1500, BonusType::Points_1500},
                   {PanelViewItemType::BonusMaxPower, BonusType::MaxPower},
                   {PanelViewItemType::BonusNoTraffic, BonusType::NoTraffic},
                   {PanelViewItemType::BonusDoubleScore, BonusType::DoubleScore}};
  for (const auto& b : bonusRows) add(b.row, std::to_string(count(b.bonus)), count(b.bonus) * 20);
  row(PanelViewItemType::TOTAL, "", std::to_string(score));
  framework::WYNDebugExtensions::Log(framework::WYNDebug::Game, engine::Str("Ride results: trip ", _timeOfTrip, " s, odometer ", _passedDistanceOdometer,
                                 ", overtakes ", _overtakeCount, ", longest drift ", _maxDriftDuration,
                                 " s, multiplier ", scoreMultiplier, ", bonuses 500 ", count(BonusType::Points_500),
                                 " 1500 ", count(BonusType::Points_1500), " power ", count(BonusType::MaxPower),
                                 " no traffic ", count(BonusType::NoTraffic), " x2 ", count(BonusType::DoubleScore)));

  // The car's picture: the first offered catalogue entry of the session's car.
  if (view) {
    // Stays null when the session has no car, there is no catalogue or no entry matches the hash;
    // SetCarImage is still called, with null.
    std::shared_ptr<engine::Sprite> picture;
    economy::UserGameDataContainer* choices = RideChoices();
    economy::ResourceProvider* catalogue = framework::GameContext::ResourceProvider();
    if (choices && choices->CarConfig() && catalogue) {
      for (const auto& car : catalogue->availableCarResources()) {
        if (car && car->id() == choices->CarConfig()->m_idHash) {
          picture = CarPreviewIcons::Load(*car);
          break;
        }
      }
    }
    view->SetCarImage(std::move(picture));
  }

  if (loader) loader->SaveRecords(records);

  SetText(txtRestartHighSpeed, std::to_string(economy::SpeedMetric::GetRoundedSpeedBySpeedUnits(
                                   static_cast<float>(records.maxSpeed))));
  SetText(txtRestartSpeed,
          std::to_string(economy::SpeedMetric::GetRoundedSpeedBySpeedUnits(static_cast<float>(maxSpeed))));
  SetText(txtRestartHighScore, std::to_string(records.maxScore));
  SetText(txtRestartScore, std::to_string(score));
  SetText(txtRestartHighDrift, std::to_string(records.maxDrift));
  SetText(txtRestartDrift, std::to_string(maxDriftScore));

  // Holds the score with the end sums but before any doubling; DoubleCoin clears it when it
  // changes the total.
  economy::LastResult::Save(score, maxSpeed, maxDriftScore, records.id);

  // The music plays on over the silent ride.
  if (musicManager) musicManager->IgnoreListenerPause(true);
  engine::AudioListener::SetPause(true);

  // While the network manager is in multiplayer, GameOver puts the car back on the road instead of
  // coming here, so the end of a multiplayer ride is reported as a disconnect and not as a crash.
  economy::PlayerAnalytics::MiniGameFinish(engine::SceneManager::GetActiveScene().Name(), _isMultiplayerGame,
                                           static_cast<int>(_raceDuration), score,
                                           _isMultiplayerGame ? "Disconnect" : "CrashCar");
  economy::PlayerAnalytics::SendLogScreen("GameFinish");
  quests::QuestsContext::EventBus().Invoke(
      quests::ScoreEvent(score, records.maxScore, maxDriftScore, records.maxDrift, maxSpeed, records.maxSpeed));

  if (_uIWinPanel) _uIWinPanel->OpenPanel(_timeOfTrip);
}

// Ends the ride without a collision: the same stop and results as GameOver, but no crash events
// and no wait. The crash flag also marks the ride as over, so a second call, or one after a crash,
// does nothing and the end sums are not added twice.
void Car::FinishRide() {
  if (crash) return;
  crash = true;
  _cameraClosestDistance = closestDistance;
  if (rig) rig->SetVelocity(Vector3::Zero());
  OpenRestartPanel();
}

void Car::SlideResults() {
  auto* panel = RestartPanel ? RestartPanel->GetComponent<engine::RectTransform>() : nullptr;
  if (!panel) return;
  const float dt = engine::Time::UnscaledDeltaTime();
  if (panel->AnchoredPosition().SqrMagnitude() >= 1e-10f) {
    // Each call closes a share of the remaining gap: at 60 frames a second 7 / 60 is about 0.117,
    // so 720 becomes 636 after one frame. The clamp keeps a long frame from overshooting, and
    // unscaled time keeps the slide running when game time stands still.
    panel->SetAnchoredPosition(Vector2::Lerp(panel->AnchoredPosition(), Vector2::Zero(), Mathf::Clamp01(dt * 7.0f)));
  }
  // The side holders follow once the panel has nearly arrived.
  if (Mathf::RoundToInt(panel->AnchoredPosition().y) >= 10) return;
  for (const auto* holder : {&rightScoreTransform, &leftScoreTransform}) {
    auto* rect = *holder ? (*holder)->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) rect->SetAnchoredPosition(Vector2::Lerp(rect->AnchoredPosition(), Vector2::Zero(), Mathf::Clamp01(dt * 5.0f)));
  }
}

void Car::DoubleCoin() {
  // One video doubles one ride's coins, once.
  if (_coinsDoubled) {
    engine::Debug::LogWarning("Car: this ride's coins are doubled already");
    return;
  }
  _coinsDoubled = true;
  // No coins are paid here: BankCoins later pays out whatever score holds, so doubling it is
  // enough, provided it happens before the player goes home.
  score = SaturatingAdd(score, score);
  UIRestartPanelView* view = _uIWinPanel ? _uIWinPanel->PanelView() : nullptr;
  if (UIRestartPanelViewItem* total = view ? view->GetViewItem(PanelViewItemType::TOTAL) : nullptr) {
    total->SetMoneyText(std::to_string(score));
  }
  SetText(txtRestartScore, std::to_string(score));
  economy::LastResult::Clear();
  economy::PlayerAnalytics::CoinXButton();
}

// ---- Leaving the ride ----

int Car::BankCoins() {
  // Coins are paid one for one from the score. Setting score to 0 at the end makes a second call
  // return 0 and pay nothing; without a coin balance the score is cleared as well.
  if (score == 0) return 0;
  const int banked = score;
  if (economy::CurrencyManager* coins = framework::GameContext::CurrencyManager()) {
    coins->AddCurrency(economy::CurrencyType::Coins, banked);
  } else {
    engine::Debug::LogError(engine::Str("Car: no coin balance; the ride's ", banked, " coins are lost"));
  }
  economy::PlayerAnalytics::MoreMoney("InGame", banked);
  score = 0;
  return banked;
}

void Car::PauseMenuRestart() {
  // This path does not pass through OpenRestartPanel, so it reports the ride itself, with the
  // score as it stands and without the end sums.
  economy::PlayerAnalytics::MiniGameFinish(engine::SceneManager::GetActiveScene().Name(), _isMultiplayerGame,
                                           static_cast<int>(_raceDuration), score, "Restart");
  Restart(-1.0f, false, false, -1);
}

void Car::PauseMenuGoHome() {
  // Must come before GoHome, whose BankCoins sets score to 0; the report would otherwise carry no
  // score.
  economy::PlayerAnalytics::MiniGameFinish(engine::SceneManager::GetActiveScene().Name(), _isMultiplayerGame,
                                           static_cast<int>(_raceDuration), score, "Home");
  GoHome();
}

void Car::GoHome() {
  if (_isMultiplayerGame && _networkManager) {
    _networkManager->LeaveRoom();
    _networkManager->DisconnectFromServer();
    if (_networkManager->IsMasterClient()) {
      economy::UserGameDataContainer* choices = RideChoices();
      economy::PlayerAnalytics::MultiplayerEndRaceStatistic(
          choices ? Mathf::RoundToInt(choices->LastRandomNetworkGameStartDelay()) : 0,
          choices ? choices->PlayersInRoomOnStart() : 0, Mathf::RoundToInt(engine::Time::TimeSinceLevelLoad()),
          choices && choices->MapConfig() ? std::to_string(choices->MapConfig()->m_analyticsId) : std::string(), 0);
    }
  }
  // Banked before the scene switch, because the score is held by this car, which belongs to the
  // ride being left.
  BankCoins();
  // The pause is held outside this car, so one set during the ride is lifted before the menu scene
  // loads.
  framework::PauseManager::SetPause(false);
  economy::PlayerAnalytics::IncreaseTotalRaceCount();
  content::SceneLoader::SwitchToScene(garage::MenuSceneBuilder::kSceneName, false);
}

}  // namespace driving
