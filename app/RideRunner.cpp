/*
 * Steps the engine through a ride and sums the ride up. While Run goes on, the Follow hook adds up
 * frames and distance at each frame's end, and a log listener counts errors. With an autopilot,
 * Run then calls EndRide, which settles the results, banks the coins and keeps a snapshot in
 * ended, and after it GoHome if asked. The snapshot has to come before the way home, because it
 * reads the player car and the active scene. Summary starts from that snapshot, or from the
 * present state if there is none.
 */
#include "app/RideRunner.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/MenuPlayer.h"
#include "driving/car/Car.h"
#include "driving/hunting/CarHunterManager.h"
#include "driving/hunting/CarHunterSE.h"
#include "driving/roads/Pathwright.h"
#include "driving/traffic/Traffic.h"
#include "economy/currency/CurrencyManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/context/GameContext.h"

namespace app {
namespace {

// The longest a crash's results may take to open before the ride ends anyway.
constexpr int kResultsWaitFrames = 600;
// The longest the way from the results back to the menu may take (a minute of frames).
constexpr int kHomeWaitFrames = 3600;
constexpr const char* kResultsHomeButton = "restartPanelHomeButton";

// The keys of an entry of the hunt progress, without creating it.
int KeysOf(const driving::CarHunterSE& progress, int id) {
  for (const auto& entry : progress.HunterParams) {
    if (entry.id == id) return entry.collectedKeysCount;
  }
  // A target without an entry counts as no keys collected.
  return 0;
}

// Null when there is no game context; RideNow then leaves the hunt's targets empty.
driving::CarHunterManager* HuntManager() {
  framework::GameContext* context = framework::GameContext::Instance();
  return context ? context->carHunterManager.Get() : nullptr;
}

}  // namespace

std::string RideSummary::ToJson() const {
  // ordered_json keeps the keys in the order they are written here. Seconds are rounded to
  // thousandths and the distance to tenths, so 123.456 metres becomes 123.5.
  nlohmann::ordered_json j = {
      {"scene", scene},
      {"car", car},
      {"frames", frames},
      {"seconds", std::round(seconds * 1000.0) / 1000.0},
      {"distance", std::round(static_cast<double>(distance) * 10.0) / 10.0},
      {"topSpeed", topSpeed},
      {"overtakes", overtakes},
      {"score", score},
      {"bestDrift", bestDrift},
      {"bonuses", bonuses},
      {"results", results},
      {"coinsBanked", coinsBanked},
      {"balance", balance},
      {"traffic", {{"cars", trafficCars}, {"active", activeTraffic}}},
      {"crash", crash},
  };
  nlohmann::ordered_json targets = nlohmann::ordered_json::array();
  for (const HuntTarget& t : hunt) targets.push_back({{"id", t.id}, {"keys", t.keys}, {"needed", t.needed}});
  j["hunt"] = {{"keys", huntKeys}, {"targets", std::move(targets)}};
  // Unlike the other keys, room and back are left out altogether when they are not set.
  if (room) j["room"] = room->ToJson();
  if (!back.empty()) j["back"] = back;
  j["errors"] = errors;
  return j.dump();
}

RideRunner::RideRunner(bool autopilot) {
  if (autopilot) pilot.emplace();
  // This callback and the frame hook below both capture this, so the destructor has to remove
  // them.
  listener = engine::Debug::AddListener([this](const engine::LogMessage& m) {
    errors += m.type == engine::LogType::Error || m.type == engine::LogType::Exception;
  });
  hook = engine::Engine::AddFrameHook(engine::FramePhase::EndOfFrame, [this] { Follow(); });
}

RideRunner::~RideRunner() {
  engine::Engine::RemoveFrameHook(hook);
  engine::Debug::RemoveListener(listener);
}

// Without a pilot the engine runs the whole count and no ride end is settled here. With one,
// frames run before started answers true are not counted, and the frame after which it first does
// is number one: with a count of 100 and a start seen after frame 30, 129 frames run in all. A
// negative count sets no limit.
int RideRunner::Run(long long count, bool (*started)()) {
  if (!pilot) return engine::Engine::Run(count);
  long long counted = 0;
  bool counting = false;
  while ((count < 0 || counted < count) && !engine::Application::IsQuitting() && !ResultsOpen()) {
    engine::Engine::RunFrame();
    // Once counting is true, started is not asked again, so a later false answer cannot stop the
    // count.
    counting = counting || !started || started();
    if (counting) ++counted;
  }
  if (!engine::Application::IsQuitting()) {
    EndRide();
    if (goHome && !engine::Application::IsQuitting()) GoHome();
  }
  // Asks for no more frames; the call is here for the exit code.
  return engine::Engine::Run(0);
}

bool RideRunner::ResultsOpen() const {
  const driving::Car* car = driving::Car::player.Get();
  return car && car->crash && car->RestartPanel && car->RestartPanel->ActiveSelf();
}

void RideRunner::EndRide() {
  driving::Car* car = driving::Car::player.Get();
  if (!car) return;
  // A crash's results open after a pause of real time.
  for (int i = 0; i < kResultsWaitFrames && car->crash && !ResultsOpen() && !engine::Application::IsQuitting(); ++i) {
    engine::Engine::RunFrame();
    // The frame just run may have done away with the car, so the pointer is fetched anew before
    // the loop condition reads it.
    if (!(car = driving::Car::player.Get())) return;
  }
  // No crash by now means the ride ran out of time. timedOut makes RideNow report no crash,
  // whatever the car's flag says after FinishRide.
  if (!car->crash) {
    timedOut = true;
    car->FinishRide();
  }
  // Banking comes before the snapshot: RideNow copies coinsBanked and reads the balance, and taken
  // earlier it would show both as they were before.
  coinsBanked = car->BankCoins();
  if (economy::CurrencyManager* coins = framework::GameContext::CurrencyManager()) coins->ForceSave();
  ended = RideNow();
}

void RideRunner::GoHome() {
  // Without a car, or when the tap answers false, back stays empty and nothing is logged here.
  if (!driving::Car::player || !MenuPlayer::Tap(kResultsHomeButton)) return;
  for (int i = 0; i < kHomeWaitFrames && !engine::Application::IsQuitting(); ++i) {
    if (MenuPlayer::MenuSettled() && MenuPlayer::IsShownOnTop("GarageView")) {
      back = engine::SceneManager::GetActiveScene().Name();
      return;
    }
    engine::Engine::RunFrame();
  }
  engine::Debug::LogError("Ride: the results' home button did not lead back to the menu's garage");
}

int RideRunner::HuntKeysNow() const {
  driving::CarHunterSE* progress = HuntManager() ? driving::CarHunterManager::Progress() : nullptr;
  if (!progress) return 0;
  int keys = 0;
  for (const auto& entry : progress->HunterParams) keys += entry.collectedKeysCount;
  return keys;
}

void RideRunner::Follow() {
  ++frames;
  driving::Car* car = driving::Car::player.Get();
  // The baseline for the ride's keys is taken on the first frame that has a car; -1 marks it as
  // not taken yet.
  if (car && huntKeysAtStart < 0) huntKeysAtStart = HuntKeysNow();
  if (!car || !car->traffic || !car->traffic->path) {
    // With tracking off, the next frame that has a road only sets lastDistance, so a jump made in
    // between is not added to the distance.
    tracking = false;
    return;
  }
  // Distance along the loop, counted from frame to frame the shorter way round.
  const float now = car->closestDistance.x;
  // On a loop of 1000 metres, going from 995 to 5 adds 10, not 990.
  if (tracking) distance += car->traffic->path->Path().DistanceBetweenDistances(now, lastDistance, true);
  lastDistance = now;
  tracking = true;
}

RideSummary RideRunner::Summary() const {
  // The snapshot is overwritten with the present frames, time and errors, which therefore take in
  // the way home too. back is only known after the snapshot was made.
  RideSummary s = ended ? *ended : RideNow();
  s.frames = frames;
  s.seconds = engine::Time::RealtimeSinceStartup();
  s.errors = errors;
  s.back = back;
  return s;
}

RideSummary RideRunner::RideNow() const {
  RideSummary s;
  s.scene = engine::SceneManager::GetActiveScene().Name();
  s.distance = distance;
  if (driving::Car* car = driving::Car::player.Get()) {
    s.car = car->config() ? car->config()->m_id : std::string();
    s.topSpeed = car->maxSpeed;
    s.overtakes = car->_overtakeCount;
    s.score = car->score;
    s.bestDrift = car->maxDriftScore;
    s.bonuses = static_cast<int>(car->_collectedBonusesTypes.size());
    s.results = car->RestartPanel && car->RestartPanel->ActiveSelf();
    s.crash = car->crash && !timedOut;
    if (driving::Traffic* traffic = car->traffic.Get()) {
      s.trafficCars = static_cast<int>(traffic->trafficCars.size());
      for (const auto& lane : traffic->roadLines) s.activeTraffic += static_cast<int>(lane.size());
    }
  }
  s.coinsBanked = coinsBanked;
  // The score left after banking is 0; the summary names what the ride earned.
  if (coinsBanked > 0) s.score = coinsBanked;
  if (economy::CurrencyManager* coins = framework::GameContext::Instance() ? framework::GameContext::Instance()->currencyManager.Get() : nullptr) {
    coins->GetCurrency(economy::CurrencyType::Coins, s.balance);
  }
  if (driving::CarHunterManager* hunting = HuntManager()) {
    driving::CarHunterSE* progress = driving::CarHunterManager::Progress();
    for (const auto& target : hunting->_carHunterSOs) {
      if (!target) continue;
      s.hunt.push_back({target->ID(), progress ? KeysOf(*progress, target->ID()) : 0, target->KeysTarget()});
    }
    // Keys are summed over all entries, so the ride's share is a difference: 12 at the start and
    // 15 now give 3. Without a baseline it is 0.
    s.huntKeys = huntKeysAtStart >= 0 ? HuntKeysNow() - huntKeysAtStart : 0;
  }
  return s;
}

}  // namespace app
