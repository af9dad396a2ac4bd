/*
 * Keeps the traffic cars circulating between one idle pool and four lane lists. Awake picks the
 * road path, creates the cars and puts them all in the pool; Restart then fills the lanes, and
 * each Update returns the cars that left the window and starts new ones near the tracked point.
 * Both do nothing until Awake has reached its end, and the tracked points in trafficDistPos are
 * written from outside, before Restart. The lane passes share the pool, the lane lists and
 * randLineDist, the gap the next car of a lane must wait for. Timers started by Restart handle
 * lane changes and bonuses.
 */
#include "driving/traffic/Traffic.h"

#include <algorithm>

#include "content/remote/AsyncOperationHandleExtension.h"
#include "driving/car/Car.h"
#include "driving/cars/CarConfig.h"
#include "driving/driver/GameController.h"
#include "driving/roads/RoadPathGenerator.h"
#include "driving/roads/VertexPath.h"
#include "driving/traffic/Bot.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "economy/analytics/PlayerAnalytics.h"
#include "economy/session/GameSession.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "framework/context/GameContext.h"
#include "garage/tuning/CarTuningLoader.h"
#include "multiplayer/NetworkManager.h"
#include "platform/content/RemoteContentCatalog.h"

namespace driving {

using engine::GameObject;
using engine::Random;
using engine::Ref;

namespace {

// Most cars a lane takes at once from the front of the pool when a ride starts.
constexpr int kRestartPickWindow = 14;

template <typename T>
bool Contains(const std::vector<Ref<T>>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Removes each entry equal to item and does nothing when there is none, so callers needn't check
// first. The item is a raw pointer, so it stays usable after the Ref it was read from is erased.
template <typename T>
void Erase(std::vector<Ref<T>>& list, const T* item) {
  std::erase_if(list, [item](const Ref<T>& entry) { return entry == item; });
}

// The ride's choices made in the menu; null (logged by the context) without a session.
const economy::UserGameDataContainer* RideChoices() {
  economy::GameSession* session = framework::GameContext::GameSession();
  return session ? session->UserGameDataContainer() : nullptr;
}

// The menu's traffic amount, kept within the slider's range.
int TrafficAmountOf(const economy::UserGameDataContainer* choices) {
  // Without a session the amount is 0, which gives a density term of 0.
  const int wanted = choices ? choices->TrafficAmount() : 0;
  const int amount = std::clamp(wanted, Traffic::MinTrafficAmount, Traffic::MaxTrafficAmount);
  if (amount != wanted) {
    engine::Debug::LogWarning(
        engine::Str("Traffic: traffic amount ", wanted, " is beyond the slider's range; it drives as ", amount));
  }
  return amount;
}

Pathwright* PathTagged(const char* tag) {
  GameObject* go = GameObject::FindWithTag(tag, true);
  Pathwright* found = go ? go->GetComponent<Pathwright>() : nullptr;
  if (!found) engine::Debug::LogError(engine::Str("Traffic: no road path tagged '", tag, "' in the scene"));
  return found;
}

}  // namespace

// Needs path to be set; the callers run after Awake has selected one.
VertexPath& Traffic::Path() const { return path->Path(); }

bool Traffic::IsAhead(float x, float y) const { return Path().IsDistanceBigger(x, y); }

bool Traffic::isFlipped() const { return path && path->GetBezierPath().FlipDirection(); }

float Traffic::DrawGap() const {
  // Eight times in ten a short gap, else a long one. At high densities the short
  // range is empty and the draw answers its lower bound.
  if (Random::Range(0, 10) <= 7) return static_cast<float>(Random::Range(20, 100 - trafficAmountF));
  // With F = 40 the short gap is 20 to 59 and the long one 60 to 159; with F = -40 they are 20 to
  // 139 and 140 to 239. At F = 100, the top of the range, the long gap still starts at 0.
  return static_cast<float>(Random::Range(100 - trafficAmountF, 200 - trafficAmountF));
}

// ---- waking ----

void Traffic::Awake() {
  pathOrig = PathTagged(RoadPaths::OrigName);
  pathFlip = PathTagged(RoadPaths::FlipName);
  _networkManager = framework::GameContext::NetworkManager();
  // Leaves isInitialized false, so Update and Restart do nothing on a map that lacks one of the
  // two paths.
  if (!pathOrig || !pathFlip) return;

  const economy::UserGameDataContainer* choices = RideChoices();
  const int trafficAmount = TrafficAmountOf(choices);
  const CarConfig* chosen = choices ? choices->CarConfig().get() : nullptr;
  // Two-way traffic exists in single-player only; in a room the menu's choice is ignored.
  twoWayMode_ = !IsMultiplayer() && choices && choices->TrafficMode() == 1;

  if (!path) SelectPath(Random::Value() < 0.5f ? pathOrig.Get() : pathFlip.Get());

  for (auto& lane : roadLines) lane.clear();

  if (IsMultiplayer()) {
    SpawnMultiplayerCars(chosen, choices ? choices->CarStats().clearence : 0.0f);
  } else {
    // P() reads slot 0, so the single player's slot is made before the cars are created.
    trafficDistPos.assign(1, 0.0f);
    SpawnTrafficCars();
    if (chosen) {
      SpawnCar(*chosen);
    } else {
      engine::Debug::LogError("Traffic: no car was chosen for the ride");
      SpawnCar(std::string{});
    }
  }

  // Positive amounts weigh more than negative ones: 5 gives F = 100, -5 gives F = -40.
  trafficAmountF = trafficAmount >= 0 ? trafficAmount * 20 : trafficAmount * 8;
  // A room asked for dense traffic gets longer gaps instead: F = -50 draws short gaps of 20 to 149
  // and long ones of 150 to 249.
  if (IsMultiplayer() && trafficAmount >= 2) trafficAmountF = -50;
  // Every car starts out idle, so the lanes stay empty until Restart or Update takes cars from
  // here.
  pool = trafficCars;
  economy::PlayerAnalytics::LogScreenView(engine::SceneManager::GetActiveScene().Name(), IsMultiplayer(),
                                          chosen ? chosen->m_id : std::string{}, twoWayMode_);
  isInitialized = true;
}

bool Traffic::IsMultiplayer() const { return _networkManager && _networkManager->isMultiplayer; }

bool Traffic::RunsTraffic() const { return !IsMultiplayer() || _networkManager->IsMasterClient(); }

void Traffic::SpawnTrafficCars() {
  for (int i = 0; i <= botsAmount; ++i) {
    const std::string key = TrafficCarTemplates::Key(i);
    GameObject* car = platform::RemoteContentCatalog::Instance().Instantiate(key);
    if (car) content::AsyncOperationHandleExtension::BindSelf(car);
    Bot* bot = car ? car->GetComponent<Bot>() : nullptr;
    if (!bot) {
      engine::Debug::LogError(engine::Str("Traffic: template '", key, "' gives no traffic car"));
      continue;
    }
    trafficCars.emplace_back(bot);
  }
}

void Traffic::SpawnMultiplayerCars(const CarConfig* chosen, float clearance) {
  // One slot per player number: a number can exceed the count while a player is away.
  const std::size_t players = static_cast<std::size_t>(_networkManager->PlayerNumberSlots());
  trafficDistPos.assign(players, 0.0f);
  lastTrafficDist.assign(players, 0.0f);
  if (chosen) {
    // The room sees the car as the player tuned it.
    CarTuningSaveData tuning = garage::CarTuningLoader::DefaultRecord(*chosen);
    // The default record stands when there is no loader to overlay the player's own tuning.
    if (garage::CarTuningLoader* loader = garage::CarTuningLoader::Instance()) loader->LoadTuning(*chosen, tuning);
    _networkManager->SpawnPlayer(chosen->m_id, clearance, tuning.paintColor(), tuning.attenuationColor(),
                                 tuning.wheelPaintColor(), tuning.skinId);
    if (Car::player && _gameController) _gameController->Init(Car::player.Get());
  } else {
    engine::Debug::LogError("Traffic: no car was chosen for the ride");
  }
  // For the other players trafficCars and the pool stay empty here, which suits RunsTraffic being
  // false for them.
  if (_networkManager->IsMasterClient()) {
    for (Bot* bot : _networkManager->SpawnBots(botsAmount)) {
      if (bot) trafficCars.emplace_back(bot);
    }
  }
}

// Enables the chosen copy and disables the other, so both pathOrig and pathFlip must be set.
void Traffic::SelectPath(Pathwright* chosen) {
  path = chosen;
  pathOrig->gameObject()->SetActive(chosen == pathOrig.Get());
  pathFlip->gameObject()->SetActive(chosen == pathFlip.Get());
}

// Switches only the path. Cars already in a lane were started on the old one; a car gets the new
// path at its next StartBot, so a Restart is what moves the whole traffic over.
void Traffic::FlipDirection() {
  if (!pathOrig || !pathFlip) return;
  SelectPath(isFlipped() ? pathOrig.Get() : pathFlip.Get());
}

// ---- the player car ----

GameObject* Traffic::SpawnCar(const CarConfig& carConfig) { return SpawnCar(carConfig.m_id); }

GameObject* Traffic::SpawnCar(const std::string& carId) {
  auto& catalog = platform::RemoteContentCatalog::Instance();
  auto known = [&catalog](const std::string& candidate) {
    return catalog.HasKey(candidate) || engine::Resources::HasTemplate(candidate);
  };
  std::string key = "PlayerCars/" + carId;
  if (!known(key)) {
    engine::Debug::LogError(engine::Str("Traffic: no player car template '", key, "'"));
    key.clear();
    for (const std::string& asset : engine::Resources::List("Cars")) {
      // Keeps what follows the last slash: "Cars/abc" gives "PlayerCars/abc". A name without a
      // slash is kept whole, because npos + 1 wraps to 0.
      const std::string candidate = "PlayerCars/" + asset.substr(asset.rfind('/') + 1);
      if (known(candidate)) {
        key = candidate;
        break;
      }
    }
    if (key.empty()) return nullptr;
    engine::Debug::LogWarning(engine::Str("Traffic: '", key, "' stands in for the missing car"));
  }
  GameObject* car = catalog.Instantiate(key);
  if (!car) return nullptr;
  content::AsyncOperationHandleExtension::BindSelf(car);
  engine::Debug::LogDebug("Car spawned: " + car->Name());
  Car* driven = car->GetComponent<Car>();
  if (!driven) {
    engine::Debug::LogError(engine::Str("Traffic: '", key, "' is no player car"));
  } else if (_gameController) {
    _gameController->Init(driven);
  }
  return car;
}

// ---- ride start ----

void Traffic::Restart() {
  // Before Awake has finished, path may be null and the pool is not filled yet.
  if (!isInitialized) return;
  ForgetDestroyedCars();
  const float p = P();
  if (RunsTraffic()) {
    RestartLanes(p);
  } else {
    noTraffic = true;
  }

  ClearBonuses(nullptr, false);
  // PlaceBonus wants more than 300 since the last bonus; 310 back lets the first timer tick of the
  // ride place one even if the player has not moved.
  lastBonusDist = p - 310.0f;

  // The timers loop forever, so without this each restart would add another set running beside the
  // old ones.
  StopAllRoutines();
  if (!IsMultiplayer()) StartRoutine(ClTimer());
  StartRoutine(BonusTimer(static_cast<float>(Random::Range(10, 20))));
}

void Traffic::RestartLanes(float p) {
  noTraffic = false;
  // Parks all driving cars first, so that the fill below can draw on the whole pool. They join at
  // its back, while the picks come from its front.
  for (auto& lane : roadLines) {
    for (auto& bot : lane) {
      bot->StopBot();
      pool.push_back(bot);
    }
    lane.clear();
  }
  // Lanes are filled in order, so a small pool may run out and leave the later lanes empty.
  for (int i = 0; i < LaneCount; ++i) {
    if (pool.empty()) continue;
    int x = Random::Range(20, 60);
    while (!pool.empty()) {
      const int pick = Random::Range(0, std::min(static_cast<int>(pool.size()), kRestartPickWindow));
      Bot* bot = pool[static_cast<std::size_t>(pick)].Get();
      roadLines[static_cast<std::size_t>(i)].emplace_back(bot);
      pool.erase(pool.begin() + pick);
      // Cars start between p - 180 and p - 1. With x = 50 and steps of 40, 60 and 70 they stand at
      // p - 150, p - 110 and p - 50, and x = 220 ends the lane. As x only grows, appending keeps
      // the lane ordered lowest first.
      bot->StartBot(p - 200.0f + static_cast<float>(x), lines[static_cast<std::size_t>(i)],
                    avSpeed[static_cast<std::size_t>(i)], path.Get(), twoWayMode_ && i < 2);
      x += Random::Range(20, 100 - trafficAmountF);
      if (x >= 200) break;
    }
    randLineDist[static_cast<std::size_t>(i)] = static_cast<float>(Random::Range(20, 100 - trafficAmountF));
  }
}

// ---- per frame ----

void Traffic::ForgetDestroyedCars() {
  const auto gone = [](const Ref<Bot>& bot) { return !bot; };
  std::erase_if(trafficCars, gone);
  std::erase_if(pool, gone);
  for (auto& lane : roadLines) std::erase_if(lane, gone);
}

void Traffic::Update() {
  if (!isInitialized) return;
  ForgetDestroyedCars();
  if (!IsMultiplayer()) {
    if (twoWayMode_) {
      SingleplayerTwoWayTraffic();
    } else {
      SingleplayerTraffic();
    }
  } else if (_networkManager->IsMasterClient()) {
    MultiplayerTraffic();
  }
  ClearPassedBonuses();
}

// Takes a raw pointer because the caller's Ref often sits in the lane erased here. The pool check
// keeps a car from being listed twice, which would let it be started twice.
void Traffic::ReturnBot(Bot* bot) {
  if (!Contains(pool, bot)) pool.emplace_back(bot);
  bot->StopBot();
  for (auto& lane : roadLines) Erase(lane, bot);
}

void Traffic::ReturnLeavers(float behind) {
  const float p = P();
  for (auto& lane : roadLines) {
    // Looks at one car at each end per lane and call; further leavers follow in the next frames.
    // With P = 1000 and behind = 300 a last car beyond 1000 or a first car below 700 goes back,
    // the player being at 800. The second test asks for an empty lane again since the first may
    // have taken its only car.
    if (!lane.empty() && IsAhead(lane.back()->closestDistance.x, p)) ReturnBot(lane.back().Get());
    if (!lane.empty() && IsAhead(p - behind, lane.front()->closestDistance.x)) ReturnBot(lane.front().Get());
  }
}

// Starts the pool's car randNum, which must be a valid index, at P - 10. It is appended as the
// lane's highest car, so the caller must have checked that the last car is far enough back. The
// gap for its successor is drawn at once.
void Traffic::AddBotToPath(int line, int randNum, bool reverseDirection) {
  Bot* bot = pool[static_cast<std::size_t>(randNum)].Get();
  auto& lane = roadLines[static_cast<std::size_t>(line)];
  lane.emplace_back(bot);
  pool.erase(pool.begin() + randNum);
  bot->StartBot(P() - 10.0f, lines[static_cast<std::size_t>(line)], avSpeed[static_cast<std::size_t>(line)], path.Get(),
                reverseDirection);
  randLineDist[static_cast<std::size_t>(line)] = DrawGap();
}

void Traffic::SingleplayerTraffic() {
  ReturnLeavers(300.0f);
  // Leavers are returned before this check, so the road empties by itself while no new cars may
  // start.
  if (noTraffic || !isSpawnAllowed) return;
  const float p = P();
  for (int i = 0; i < LaneCount; ++i) {
    const int randNum = Random::Range(0, static_cast<int>(pool.size()));
    if (pool.empty()) continue;
    const auto& lane = roadLines[static_cast<std::size_t>(i)];
    if (lane.empty()) {
      AddBotToPath(i, randNum, false);
      continue;
    }
    const Bot* c = pool[static_cast<std::size_t>(randNum)].Get();
    const Bot* last = lane.back().Get();
    // Compares the new car's rear with the last car's front. With p = 1000, a gap of 50 and both
    // sizes 2, the new rear is at 988 and the last front must be below 938, so the last car must
    // be below 936.
    if (IsAhead(p - 10.0f - randLineDist[static_cast<std::size_t>(i)] - c->backSize,
                last->closestDistance.x + last->frontSize)) {
      AddBotToPath(i, randNum, false);
    }
  }
}

void Traffic::SingleplayerTwoWayTraffic() {
  ReturnLeavers(350.0f);
  if (noTraffic || !isSpawnAllowed) return;
  const float p = P();
  for (int i = 0; i < LaneCount; ++i) {
    // Nothing refills the pool during this pass, so the remaining lanes can be given up too.
    if (pool.empty()) return;
    const int randNum = Random::Range(0, static_cast<int>(pool.size()));
    const auto& lane = roadLines[static_cast<std::size_t>(i)];
    const bool oncoming = i < 2;
    if (lane.empty()) {
      AddBotToPath(i, randNum, oncoming);
      continue;
    }
    const Bot* c = pool[static_cast<std::size_t>(randNum)].Get();
    const Bot* last = lane.back().Get();
    const float gap = randLineDist[static_cast<std::size_t>(i)];
    // An oncoming car's front faces lower distances.
    const bool room = oncoming
                          ? IsAhead(p - 20.0f - gap - c->frontSize, last->closestDistance.x + last->backSize + 20.0f)
                          : IsAhead(p - 10.0f - gap - c->backSize, last->closestDistance.x + last->frontSize + 10.0f);
    // Caps what this pass adds at three cars per lane; Restart may have put more there.
    if (room && lane.size() <= 2) AddBotToPath(i, randNum, oncoming);
  }
}

void Traffic::MultiplayerTraffic() {
  const VertexPath& vp = Path();
  for (int i = 0; i < LaneCount; ++i) {
    auto& lane = roadLines[static_cast<std::size_t>(i)];
    removeList.clear();
    for (const auto& bot : lane) {
      bool near = false;
      for (std::size_t j = 0; j < trafficDistPos.size(); ++j) {
        const float d = vp.DistanceBetweenDistances(trafficDistPos[j], bot->closestDistance.x, false);
        // Gathers, for each player, the distance to the closest car of this lane, which the start
        // loop below compares with the gap.
        lastTrafficDist[j] = std::min(lastTrafficDist[j], d);
        near = near || d < 300.0f;
      }
      if (!near) removeList.push_back(bot);
    }
    // ReturnBot erases from the lane, which would break the loop above, so the cars are collected
    // first and returned here. A car goes only when it is 300 or more from every tracked point.
    for (const auto& bot : removeList) ReturnBot(bot.Get());

    for (std::size_t j = 0; j < trafficDistPos.size(); ++j) {
      if (isSpawnAllowed && canSpawnTraffic(trafficDistPos[j]) && !pool.empty()) {
        const int pick = Random::Range(0, static_cast<int>(pool.size()));
        Bot* bot = pool[static_cast<std::size_t>(pick)].Get();
        // The car is picked before the test because its own backSize counts; it leaves the pool
        // only if it fits.
        if (lastTrafficDist[j] > randLineDist[static_cast<std::size_t>(i)] + 10.0f + bot->backSize) {
          pool.erase(pool.begin() + pick);
          lane.emplace_back(bot);
          bot->StartBot(trafficDistPos[j] - 10.0f, lines[static_cast<std::size_t>(i)],
                        avSpeed[static_cast<std::size_t>(i)], path.Get(), false);
          randLineDist[static_cast<std::size_t>(i)] = DrawGap();
        }
      }
      // Resets the slot for the next lane, where 400 stands for no car nearby. That exceeds the
      // longest gap of 249 plus 10, so an empty lane can take a car.
      lastTrafficDist[j] = 400.0f;
    }
  }
}

bool Traffic::canSpawnTraffic(float x) const {
  const VertexPath& vp = Path();
  for (float t : trafficDistPos) {
    // Skips the player's own slot, and with it anyone at exactly the same distance.
    if (t == x) continue;
    // The signed distance is negative when t leads. For points at 1000 and 1200 the first sees
    // -200 and leaves the starting to the second; more than 300 apart, both start cars.
    const float ahead = vp.DistanceBetweenDistances(x, t, true);
    if (ahead >= -300.0f && ahead <= 0.0f) return false;
  }
  return true;
}

// ---- lane changes ----

engine::Routine Traffic::ClTimer() {
  for (;;) {
    co_await engine::WaitForSeconds(3.0f);
    RandomLineChange();
  }
}

void Traffic::RandomLineChange() {
  if (trafficCars.empty()) return;
  // Draws from all cars, idle ones included, and those ignore the request; many ticks may
  // therefore change nothing.
  const auto& bot = trafficCars[static_cast<std::size_t>(Random::Range(0, static_cast<int>(trafficCars.size())))];
  if (bot) bot->ChangeLine();
}

bool Traffic::CouldChangeLine(float clFrontDist, float clBackDist, float clSpeed, int clNewLineIndex) const {
  if (clNewLineIndex < 0 || clNewLineIndex >= LaneCount) return false;
  // Cars far ahead of the player keep their lanes.
  if (IsAhead(clFrontDist, P() - 70.0f)) return false;
  for (const auto& other : roadLines[static_cast<std::size_t>(clNewLineIndex)]) {
    const float front = other->closestDistance.x + other->frontSize;
    const float back = other->closestDistance.x - other->backSize;
    // The margin grows with the closing speed, from 10 up to 25. At 90 beside a car doing 70, the
    // window reaches 20 ahead and 10 behind. A car blocks the lane when its front or back lies in
    // the window, or when it spans the whole changing car.
    const float hi = clFrontDist + std::clamp(clSpeed - other->speed, 10.0f, 25.0f);
    const float lo = clBackDist - std::clamp(other->speed - clSpeed, 10.0f, 25.0f);
    if ((lo < front && front < hi) || (lo < back && back < hi) || (front > clFrontDist && back < clBackDist)) {
      return false;
    }
  }
  return true;
}

void Traffic::InsertBotToLineList(Bot* bot, float dst, int line) {
  if (line < 0 || line >= LaneCount) return;
  auto& lane = roadLines[static_cast<std::size_t>(line)];
  // Walks back from the end past the cars that dst is not ahead of. Inserting 250 into 100, 200,
  // 300 steps over 300 and lands behind 200, which keeps the order ReturnLeavers relies on.
  auto at = lane.end();
  while (at != lane.begin() && !IsAhead(dst, (*std::prev(at))->closestDistance.x)) --at;
  lane.emplace(at, bot);
}

void Traffic::RemoveBotFromLineList(Bot* bot, int line) {
  if (line < 0 || line >= LaneCount) return;
  Erase(roadLines[static_cast<std::size_t>(line)], bot);
}

// ---- the car-hunting target ----

void Traffic::AddBot(Bot* bot) {
  if (!bot) return;
  trafficCars.emplace_back(bot);
  pool.emplace_back(bot);
}

// Only takes the car out of the lists; it is not stopped here.
void Traffic::RemoveBot(Bot* bot) {
  Erase(trafficCars, bot);
  Erase(pool, bot);
  for (auto& lane : roadLines) Erase(lane, bot);
}

// ---- bonuses ----

engine::Routine Traffic::BonusTimer(float sec) {
  for (;;) {
    // A tick that places nothing still waits out a full new interval of 10 to 34 seconds.
    co_await engine::WaitForSecondsRealtime(sec);
    PlaceBonus();
    sec = static_cast<float>(Random::Range(10, 35));
  }
}

void Traffic::PlaceBonus() {
  const float p = P();
  if (freeBonuses.empty() || !IsAhead(p - 300.0f, lastBonusDist)) return;
  GameObject* bonus =
      freeBonuses[static_cast<std::size_t>(Random::Range(0, static_cast<int>(freeBonuses.size())))].Get();
  // The index in bonuses is also the index in bonusesDist, so the list must not hold more than
  // BonusCount entries.
  const auto slot = std::find(bonuses.begin(), bonuses.end(), bonus);
  if (!bonus || slot == bonuses.end()) return;
  // In a room nobody may switch the traffic off.
  if (IsMultiplayer() && bonus->Name() == BonusNames[3]) return;
  VertexPath& vp = Path();
  const float offset = lines[static_cast<std::size_t>(Random::Range(0, LaneCount))];
  bonus->transform()->SetPositionAndRotation(
      vp.GetLinePositionAtDistance(p, offset),
      engine::Quaternion::LookRotation(vp.GetDirectionAtDistance(p, EndOfPathInstruction::Loop)));
  bonusesDist[static_cast<std::size_t>(slot - bonuses.begin())] = p;
  lastBonusDist = p;
  bonus->SetActive(true);
  // Leaving the free list is what marks the bonus as in use; ClearPassedBonuses skips the free
  // ones.
  Erase(freeBonuses, bonus);
}

void Traffic::ClearBonuses(GameObject* b, bool add) {
  if (b) {
    const auto slot = std::find(bonuses.begin(), bonuses.end(), b);
    b->SetActive(false);
    b->transform()->SetPosition(engine::Vector3::Zero());
    if (slot != bonuses.end()) bonusesDist[static_cast<std::size_t>(slot - bonuses.begin())] = NotPlaced;
    // With add false the bonus stays out of the free list, and so off the road, until a call with
    // no bonus frees them all.
    if (add && !Contains(freeBonuses, b)) freeBonuses.emplace_back(b);
    return;
  }
  freeBonuses = bonuses;
  for (std::size_t i = 0; i < bonuses.size() && i < bonusesDist.size(); ++i) {
    if (bonuses[i]) bonuses[i]->transform()->SetPosition(engine::Vector3::Zero());
    bonusesDist[i] = NotPlaced;
  }
}

void Traffic::ClearPassedBonuses() {
  if (trafficDistPos.empty()) return;
  // This is 50 behind the player, as P runs 200 ahead of them.
  const float passed = P() - 250.0f;
  for (std::size_t i = 0; i < bonuses.size() && i < bonusesDist.size(); ++i) {
    GameObject* bonus = bonuses[i].Get();
    // A bonus cleared without add is neither free nor on the road; its NotPlaced distance, 1e12,
    // keeps it from being freed here.
    if (!bonus || Contains(freeBonuses, bonus) || bonusesDist[i] >= 1e10f) continue;
    if (IsAhead(passed, bonusesDist[i])) ClearBonuses(bonus, true);
  }
}

}  // namespace driving
