#include "devtools/autopilot/Autopilot.h"

#include <cmath>

#include "driving/car/Car.h"
#include "driving/hunting/CarHunterTarget.h"
#include "driving/roads/Pathwright.h"
#include "driving/roads/VertexPath.h"
#include "driving/traffic/Bot.h"
#include "driving/traffic/Traffic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Mathf.h"

namespace devtools {

using driving::Bot;
using driving::Car;
using driving::Traffic;
using driving::VertexPath;
using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float kCarHalfLength = 2.4f;  // metres from a car's middle to its nose
constexpr float kLaneHalfWidth = 2.7f;  // a car this far across from a lane's middle is in it
constexpr float kDeceleration = 18.0f;  // m/s² the autopilot plans to brake with

VertexPath* RoadOf(const Car& car) {
  Traffic* traffic = car.traffic.Get();
  return traffic && traffic->path ? &traffic->path->Path() : nullptr;
}

// How far to the right of the road's centre line a point at a distance lies.
float LateralOffset(const VertexPath& path, const Vector3& position, float distance) {
  return Vector3::Dot(position - path.GetPositionAtDistance(distance),
                      VertexPath::LateralNormal(path.GetDirectionAtDistance(distance)));
}

Vector3 Flat(Vector3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

Autopilot::Autopilot() { engine::Input::AddSource(this); }

Autopilot::~Autopilot() { engine::Input::RemoveSource(this); }

const Bot* Autopilot::Nearest(const Car& car, float laneOffset, float range, float& gap, float& offset) {
  gap = offset = 0.0f;
  Traffic* traffic = car.traffic.Get();
  VertexPath* path = RoadOf(car);
  if (!traffic || !path) return nullptr;
  const Bot* nearest = nullptr;
  for (const auto& ref : traffic->trafficCars) {
    const Bot* bot = ref.Get();
    if (!bot || !bot->active) continue;
    const float ahead = path->DistanceBetweenDistances(bot->closestDistance.x, car.closestDistance.x, true);
    const float extent = Mathf::Max(bot->backSize, bot->frontSize);
    if (ahead < -(extent + kCarHalfLength + 2.0f)) continue;  // behind the car
    const float toBack = Mathf::Max(ahead - extent - kCarHalfLength, 0.0f);
    if (toBack > range || (nearest && toBack >= gap)) continue;
    // A car changing lanes is in its new lane already.
    const float across = LateralOffset(*path, bot->transform()->Position(), bot->closestDistance.x);
    if (Mathf::Abs(across - laneOffset) > kLaneHalfWidth &&
        !(bot->changingLine && Mathf::Abs(bot->newLine - laneOffset) < kLaneHalfWidth)) {
      continue;
    }
    nearest = bot;
    gap = toBack;
    offset = across;
  }
  return nearest;
}

const Bot* Autopilot::HuntTarget(const Car& car, float range, float& offset) {
  offset = 0.0f;
  Traffic* traffic = car.traffic.Get();
  VertexPath* path = RoadOf(car);
  if (!traffic || !path) return nullptr;
  for (const auto& ref : traffic->trafficCars) {
    const Bot* bot = ref.Get();
    if (!bot || !bot->active || !bot->GetComponent<driving::CarHunterTarget>()) continue;
    const float ahead = path->DistanceBetweenDistances(bot->closestDistance.x, car.closestDistance.x, true);
    if (ahead < 0.0f || ahead > range) continue;
    offset = LateralOffset(*path, bot->transform()->Position(), bot->closestDistance.x);
    return bot;
  }
  return nullptr;
}

bool Autopilot::BonusAhead(const Car& car, float range, float& offset) {
  offset = 0.0f;
  Traffic* traffic = car.traffic.Get();
  VertexPath* path = RoadOf(car);
  if (!traffic || !path) return false;
  float nearest = range;
  bool found = false;
  for (std::size_t i = 0; i < traffic->bonuses.size() && i < traffic->bonusesDist.size(); ++i) {
    const engine::GameObject* bonus = traffic->bonuses[i].Get();
    if (!bonus || !bonus->ActiveInHierarchy() || traffic->bonusesDist[i] >= Traffic::NotPlaced) continue;
    const float ahead = path->DistanceBetweenDistances(traffic->bonusesDist[i], car.closestDistance.x, true);
    if (ahead < 0.0f || ahead > nearest) continue;
    nearest = ahead;
    offset = LateralOffset(*path, bonus->transform()->Position(), traffic->bonusesDist[i]);
    found = true;
  }
  return found;
}

float Autopilot::ChooseOffset(const Car& car, float offset) {
  Traffic* traffic = car.traffic.Get();
  const int lowest = traffic->TwoWayMode() ? 2 : 0;
  auto laneOffset = [&](int i) { return traffic->lines[static_cast<std::size_t>(i)]; };
  if (lane < lowest) {
    lane = lowest;
    for (int i = lowest; i < Traffic::LaneCount; ++i) {
      if (Mathf::Abs(laneOffset(i) - offset) < Mathf::Abs(laneOffset(lane) - offset)) lane = i;
    }
  }
  if (crashRequested) {
    float gap = 0.0f, across = 0.0f;
    // The nearest car ahead in any lane: aim straight at it.
    const Bot* target = nullptr;
    for (int i = 0; i < Traffic::LaneCount; ++i) {
      float g = 0.0f, o = 0.0f;
      const Bot* bot = Nearest(car, laneOffset(i), 300.0f, g, o);
      if (bot && (!target || g < gap)) {
        target = bot;
        gap = g;
        across = o;
        lane = i;
      }
    }
    return target ? across : laneOffset(lane);
  }
  float goal = 0.0f;
  if (huntRequested) {
    // Rams it only with its lane clear up to it, and moves over to that lane one
    // clear lane at a time; behind another car it overtakes first.
    const Bot* target = HuntTarget(car, 300.0f, goal);
    float gap = 0.0f, across = 0.0f;
    if (target && Nearest(car, goal, 300.0f, gap, across) == target) {
      int targetLane = lowest;
      for (int i = lowest; i < Traffic::LaneCount; ++i) {
        if (Mathf::Abs(laneOffset(i) - goal) < Mathf::Abs(laneOffset(targetLane) - goal)) targetLane = i;
      }
      if (Mathf::Abs(offset - goal) < kLaneHalfWidth) {
        lane = targetLane;
        chasing = target;
        return goal;
      }
      if (Mathf::Abs(offset - laneOffset(lane)) > 0.8f) return laneOffset(lane);
      const int next = lane + (targetLane > lane ? 1 : -1);
      const Bot* beside = next >= lowest && next < Traffic::LaneCount
                              ? Nearest(car, laneOffset(next), 30.0f + car.speed / 3.6f * 2.0f, gap, across)
                              : target;
      if (!beside || beside == target) lane = next;
      return laneOffset(lane);
    }
  }
  if (bonusesRequested && BonusAhead(car, 260.0f, goal)) return goal;

  // Plan a new lane once the last move has settled: the lane where it would take
  // longest to close in on the car ahead at full speed, when that is clearly longer
  // than in its own lane.
  if (Mathf::Abs(offset - laneOffset(lane)) > 0.8f) return laneOffset(lane);
  const float range = 40.0f + car.speed / 3.6f * 6.0f;
  auto secondsToClose = [&](int i) {
    float g = 0.0f, o = 0.0f;
    const Bot* bot = Nearest(car, laneOffset(i), range, g, o);
    if (!bot) return 1e6f;
    const float closing = (car.TopSpeed() - bot->speed) / 3.6f;
    return closing > 0.5f ? g / closing : 1e5f;
  };
  const float own = secondsToClose(lane);
  if (own > 6.0f) return laneOffset(lane);
  int best = lane;
  float bestTime = own + 1.0f;
  for (int candidate : {lane + 1, lane - 1}) {
    if (candidate < lowest || candidate >= Traffic::LaneCount) continue;
    const float t = secondsToClose(candidate);
    if (t > bestTime) {
      best = candidate;
      bestTime = t;
    }
  }
  lane = best;
  return laneOffset(lane);
}

void Autopilot::Feed(engine::InputFeed& feed) {
  Car* car = Car::player.Get();
  // Like a player, it waits for the first countdown (and any later one) to end.
  if (!car || car->crash || car->firstStart || car->IsCountingDown() || !car->traffic) return;
  VertexPath* path = RoadOf(*car);
  if (!path) return;

  const float d = car->closestDistance.x;
  const Vector3 position = car->transform()->Position();
  const float offset = LateralOffset(*path, position, d);
  chasing = nullptr;
  const float wanted = ChooseOffset(*car, offset);
  const float metresPerSecond = car->speed / 3.6f;

  float gas = 1.0f;
  float brake = 0.0f;
  if (!crashRequested) {
    // The nearest car where the car is now or where it is heading.
    float gap = 0.0f, across = 0.0f, otherGap = 0.0f;
    const float range = 40.0f + metresPerSecond * 4.0f;
    const Bot* ahead = Nearest(*car, offset, range, gap, across);
    const Bot* other = Nearest(*car, wanted, range, otherGap, across);
    if (other && (!ahead || otherGap < gap)) {
      ahead = other;
      gap = otherGap;
    }
    if (ahead && ahead != chasing && car->speed > ahead->speed) {
      const float closing = (car->speed - ahead->speed) / 3.6f;
      const float stopping = closing * closing / (2.0f * kDeceleration) + closing * 0.3f + 6.0f;
      if (gap < stopping) {
        gas = 0.0f;
        brake = Mathf::Clamp01(1.5f - gap / stopping);
      } else if (gap < 1.5f * stopping) {
        gas = 0.0f;
      }
    }
  }

  // Head along the road (where the car will be once the steering has answered),
  // turning towards the wanted offset.
  const Vector3 road = path->GetDirectionAtDistance(d + metresPerSecond * 0.15f);
  const float closeIn = Mathf::Max(10.0f, metresPerSecond * 0.8f);
  const float heading = Vector3::SignedAngle(Flat(car->transform()->Forward()), Flat(road), Vector3::Up()) +
                        std::atan2(wanted - offset, closeIn) * Mathf::Rad2Deg();
  const float steer = Mathf::Clamp(heading / Mathf::Max(car->currentMaxAngle, 1.0f), -1.0f, 1.0f);

  feed.SetAxis(car->Horizontal, steer);
  if (car->steeringType == 0) feed.SetAcceleration(Vector3(steer * car->tiltSens, 0.0f, 0.0f));
  feed.SetAxis(car->InputGas, gas);
  // The brake axis reads a pedal's travel (0..1), as a trigger does.
  feed.SetAxis(car->InputBrake, brake);
}

}  // namespace devtools
