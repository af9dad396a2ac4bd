#include "app/RideRunner.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "driving/car/Car.h"
#include "driving/roads/Pathwright.h"
#include "driving/traffic/Traffic.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace app {

std::string RideSummary::ToJson() const {
  nlohmann::ordered_json j = {
      {"scene", scene},
      {"car", car},
      {"frames", frames},
      {"seconds", std::round(seconds * 1000.0) / 1000.0},
      {"distance", std::round(static_cast<double>(distance) * 10.0) / 10.0},
      {"topSpeed", topSpeed},
      {"overtakes", overtakes},
      {"score", score},
      {"traffic", {{"cars", trafficCars}, {"active", activeTraffic}}},
      {"crash", crash},
      {"errors", errors},
  };
  if (room) j["room"] = room->ToJson();
  return j.dump();
}

RideRunner::RideRunner(bool autopilot) {
  if (autopilot) pilot.emplace();
  listener = engine::Debug::AddListener([this](const engine::LogMessage& m) {
    errors += m.type == engine::LogType::Error || m.type == engine::LogType::Exception;
  });
  hook = engine::Engine::AddFrameHook(engine::FramePhase::EndOfFrame, [this] { Follow(); });
}

RideRunner::~RideRunner() {
  engine::Engine::RemoveFrameHook(hook);
  engine::Debug::RemoveListener(listener);
}

int RideRunner::Run(long long count) { return engine::Engine::Run(count); }

void RideRunner::Follow() {
  ++frames;
  driving::Car* car = driving::Car::player.Get();
  if (!car || !car->traffic || !car->traffic->path) {
    tracking = false;
    return;
  }
  // Distance along the loop, counted from frame to frame the shorter way round.
  const float now = car->closestDistance.x;
  if (tracking) distance += car->traffic->path->Path().DistanceBetweenDistances(now, lastDistance, true);
  lastDistance = now;
  tracking = true;
}

RideSummary RideRunner::Summary() const {
  RideSummary s;
  s.scene = engine::SceneManager::GetActiveScene().Name();
  s.frames = frames;
  s.seconds = engine::Time::RealtimeSinceStartup();
  s.distance = distance;
  s.errors = errors;
  if (driving::Car* car = driving::Car::player.Get()) {
    s.car = car->config() ? car->config()->m_id : std::string();
    s.topSpeed = car->maxSpeed;
    s.overtakes = car->_overtakeCount;
    s.score = car->score;
    s.crash = car->crash;
    if (driving::Traffic* traffic = car->traffic.Get()) {
      s.trafficCars = static_cast<int>(traffic->trafficCars.size());
      for (const auto& lane : traffic->roadLines) s.activeTraffic += static_cast<int>(lane.size());
    }
  }
  return s;
}

}  // namespace app
