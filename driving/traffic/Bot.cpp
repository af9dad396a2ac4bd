/*
 * Drives one traffic car along a lane of a road path, from its start at a given distance until it
 * is parked again. StartBot places the car and switches it on; from then on Update tracks where it
 * is on the path and turns its body, while FixedUpdate chooses a speed, steers and sets the
 * lights. The two meet in closestDistance, whose x is the distance along the path and whose y is
 * the vertex to steer for. A lane change or a collision only raises a flag that the following
 * physics steps act on. StopBot clears the flags and routines so that the car can be started
 * again.
 */
#include "driving/traffic/Bot.h"

#include <algorithm>
#include <cmath>

#include "driving/roads/Pathwright.h"
#include "driving/roads/VertexPath.h"
#include "driving/traffic/Traffic.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "multiplayer/replica/MPShare.h"

namespace driving {

using engine::Color;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr float kCruiseLightIntensity = 0.9f;
constexpr float kBrakeLightIntensity = 1.2f;
// How far ahead a car looks for what drives in front of it.
constexpr float kLookAhead = 15.0f;
constexpr float kSpeedTimerSeconds = 5.0f;

// Flashing lights: on for the upper half of a 0.8 s ping-pong.
float FlashIntensity() { return Mathf::PingPong(engine::Time::GameTime() * 2.5f, 1.0f) > 0.5f ? 1.1f : 0.0f; }

// A missing part is logged and comes back as null, so a model without it still runs; the users of
// these parts test for null first.
engine::Transform* Part(engine::Transform* root, const char* name) {
  engine::Transform* part = root->FindDeep(name);
  if (!part) engine::Debug::LogError(engine::Str("Bot '", root->Name(), "' has no part '", name, "'"));
  return part;
}

}  // namespace

const std::array<float, 4>& Bot::lines() const {
  static const std::array<float, 4> none{};
  return traffic ? traffic->lines : none;
}

// Dereferences _path unchecked: valid only after StartBot has set it, which is why Update and
// FixedUpdate test _path before they get here.
VertexPath& Bot::Path() const { return _path->Path(); }

void Bot::Awake() {
  if (engine::GameObject* owner = engine::GameObject::FindWithTag("Traffic")) traffic = owner->GetComponent<Traffic>();
  if (!traffic) engine::Debug::LogError(engine::Str("Bot '", Name(), "' found no traffic in the scene"));

  mPShare = GetComponent<multiplayer::MPShare>();
  engine::Transform* root = transform();
  BL = Part(root, "BL");
  BR = Part(root, "BR");
  FL = Part(root, "FL");
  FR = Part(root, "FR");
  rAxle = Part(root, "rAxle");
  if (engine::Transform* light = Part(root, "RLight")) RLight = light->gameObject()->GetComponent<engine::Light>();
  if (engine::Transform* light = Part(root, "LLight")) LLight = light->gameObject()->GetComponent<engine::Light>();

  r = GetComponent<engine::Rigidbody>();
  col = GetComponentInChildren<engine::BoxCollider>(true);
  sound = GetComponentInChildren<engine::AudioSource>(true);
  if (r) r->SetIsKinematic(true);
  if (col) {
    col->SetIsTrigger(true);
    const float length = col->Size().z * col->transform()->LossyScale().z;
    // The collider's world z serves as its offset from the car's origin, which holds only while
    // the car stands at z 0 facing along world z. With length 4 and z 0.5, backSize is 1.5 and
    // frontSize 2.5.
    const float z = col->transform()->Position().z;
    backSize = length / 2.0f - z;
    frontSize = length / 2.0f + z;
  }
  if (sound) sound->SetVolume(0.0f);
  for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true)) colliders.emplace_back(collider);
  // A car is idle, parked, until the traffic starts it.
  SetCollidersEnabled(false);
  detectorLayers = engine::LayerMask::GetMask({"traffic", "player"});
  if (!r || !col) engine::Debug::LogError(engine::Str("Bot '", Name(), "' needs a rigid body and a box collider"));
}

void Bot::StartBot(float startDist, float startLine, float newAvSpeed, Pathwright* path, bool isReverse) {
  _path = path;
  _isReverse = isReverse;
  line = newLine = startLine;
  randSpeed = avSpeed = speed = needSpeed = newAvSpeed;
  crash = false;
  changingLine = false;
  // A zero first waypoint tells Steer that the waypoints of a lane change have yet to be laid out.
  newLineDirLerp[0] = Vector3::Zero();
  lerpCount = 0;
  direction = Vector3::Zero();

  VertexPath& vp = Path();
  const Vector3 position = vp.GetLinePositionAtDistance(startDist, startLine);
  transform()->SetPosition(position);

  // Seeds the vertex hint from the start distance. The nearest-point search only looks at a few
  // segments around its hint, so a hint left over from an earlier run could lock the car to the
  // wrong stretch of road.
  closestDistance.y = static_cast<float>(vp.GetNextIndexAtDistance(startDist, EndOfPathInstruction::Loop));
  const int index = static_cast<int>(closestDistance.y);
  closestDistance =
      isReverse ? vp.GetClosestDistanceReverse(position, index, false) : vp.GetClosestDistance(position, index, false);

  // Face the direction of travel: look from the rear axle's place in the lane to the car.
  const float axle = rAxle ? rAxle->LocalPosition().z : 0.0f;
  // With the axle at local z -1.5 and a start at 100, the look-from point is at 98.5, or at 101.5
  // for a car travelling against the path; either way it lies behind the car.
  const Vector3 from = vp.GetLinePositionAtDistance(isReverse ? startDist - axle : startDist + axle, startLine);
  transform()->SetRotation(Quaternion::LookRotation(position - from));
  if (rAxle) rAxlePos = rAxle->Position();

  active = true;
  SetLight(RLight.Get(), kRed, kCruiseLightIntensity);
  SetLight(LLight.Get(), kRed, kCruiseLightIntensity);
  if (r) {
    r->SetIsKinematic(false);
    r->SetVelocity(Vector3::Zero());
  }
  speedChange = 0.0f;
  needSpeed = avSpeed + static_cast<float>(engine::Random::Range(-10, 16));
  if (col) col->SetIsTrigger(false);
  // Comes after the car has been placed, so its colliders never switch on at the parking spot.
  SetCollidersEnabled(true);
  if (sound && !sound->IsPlaying()) sound->Play();
  RestartSpeedTimer();
}

void Bot::SetCollidersEnabled(bool enabled) {
  for (const auto& collider : colliders) {
    if (collider) collider->SetEnabled(enabled);
  }
}

void Bot::StopBot() {
  // Silent while idle; an idle car's engine does not run at all.
  if (sound) {
    sound->SetVolume(0.0f);
    sound->Stop();
  }
  active = false;
  crash = false;
  changingLine = false;
  if (r) r->SetIsKinematic(true);
  if (col) col->SetIsTrigger(true);
  // Parked cars all stand at the origin: off, they never meet one another (or anything) there.
  SetCollidersEnabled(false);
  newLineDirLerp[0] = Vector3::Zero();
  direction = Vector3::Zero();
  transform()->SetPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
  closestDistance = engine::Vector2(0.0f, 0.0f);
  // Ends the crash timer as well as the speed timer, so crash has to be cleared by hand above. The
  // stored handle is then emptied so that the next start does not try to stop a routine that has
  // already ended.
  StopAllRoutines();
  speedTimer_ = {};
}

void Bot::Update() {
  // The room's replicas of this car show whether it drives.
  if (mPShare) mPShare->active = active;
  if (!active || !_path || !r) return;
  VertexPath& vp = Path();
  // The previous vertex is the hint for this search, which in its optimized form checks just two
  // segments. It therefore relies on running often enough that the car never gets past them
  // between two calls.
  const int index = static_cast<int>(closestDistance.y);
  closestDistance = _isReverse ? vp.GetClosestDistanceReverse(r->Position(), index, true)
                               : vp.GetClosestDistance(r->Position(), index, true);

  // Wheels roll with the speed; the car turns towards where it goes, its rear axle trailing.
  const float roll = engine::Time::DeltaTime() * speed * 100.0f;
  for (const auto& wheel : {BL, BR, FL, FR}) {
    if (wheel) wheel->Rotate(Vector3(roll, 0.0f, 0.0f), engine::Space::Self);
  }
  // rAxlePos is still the axle's world position from the previous frame, so the line from it to
  // the car's present position gives the new facing. It must be stored again after the rotation,
  // or the axle would not trail.
  const Vector3 heading = transform()->Position() - rAxlePos;
  // Skips a heading of almost no length, which has no direction to look along.
  if (heading.SqrMagnitude() > 1e-8f) transform()->SetRotation(Quaternion::LookRotation(heading));
  if (rAxle) rAxlePos = rAxle->Position();

  if (sound) {
    // At speed 60 the loudness is 0.5 and the pitch 0.7; from 120 upwards both stay at 1.
    const float loudness = Mathf::Clamp01(speed / 120.0f);
    sound->SetVolume(loudness);
    sound->SetPitch(0.4f + 0.6f * loudness);
  }
}

// The order matters: Steer turns the speed just chosen into velocity, and Lights shows the braking
// and lane-change state that both leave behind.
void Bot::FixedUpdate() {
  if (!active || !_path || !r) return;
  TargetSpeed();
  Steer();
  Lights();
}

// Moves speed towards a target at a limited rate. A crashed car heads for 0 at 30 per second, a
// free one for randSpeed at 10, and a blocked one for slightly less than the speed of what is
// ahead.
void Bot::TargetSpeed() {
  float target = 0.0f;
  float acceleration = 30.0f;
  if (!crash) {
    engine::RaycastHit hit;
    const Vector3 origin = r->Position() + Vector3::Up();
    const Vector3 halfExtents(col ? col->Size().x / 2.0f : 1.0f, 0.5f, 0.5f);
    // The car's own colliders are never in its way.
    const bool blocked =
        engine::Physics::BoxCast(origin, halfExtents, transform()->Forward(), hit, transform()->Rotation(), kLookAhead,
                                 detectorLayers, engine::QueryTriggerInteraction::UseGlobal, transform()) &&
        hit.rigidbody;
    if (blocked) {
      // Body velocity times speedMultiplier gives the units of speed. Aiming 3 below the other's
      // speed lets the gap grow; for a standing obstacle the result is -3, which the clamp raises
      // to 0. When this car is already slower, needSpeed keeps its last value.
      const float otherSpeed = hit.rigidbody->Velocity().Magnitude() * speedMultiplier - 3.0f;
      if (speed > otherSpeed) needSpeed = Mathf::Clamp(otherSpeed, 0.0f, 1000.0f);
      // The nearer the obstacle, the harder the change: 200 at contact, 105 at distance 7, and 10
      // from 14 on.
      acceleration = 200.0f - 190.0f * Mathf::Clamp01(hit.distance / 14.0f);
    } else {
      needSpeed = randSpeed;
      acceleration = 10.0f;
    }
    target = needSpeed;
  }
  speedChange = acceleration;
  speed = Mathf::MoveTowards(speed, target, acceleration * engine::Time::FixedDeltaTime());
}

void Bot::Steer() {
  VertexPath& vp = Path();
  const Vector3 position = r->Position();
  const float step = engine::Time::FixedDeltaTime();
  const float sign = _isReverse ? -1.0f : 1.0f;

  if (changingLine) {
    // Runs on the first step of a lane change only; the waypoints then stay fixed in world space
    // while the car drives through them.
    if (newLineDirLerp[0] == Vector3::Zero()) {
      static constexpr std::array<float, 6> kAlong = {20.0f, 40.0f, 50.0f, 60.0f, 70.0f, 80.0f};
      static constexpr std::array<float, 6> kAcross = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f};
      const float d = closestDistance.x;
      for (std::size_t i = 0; i < kAlong.size(); ++i) {
        // Going from offset 2 to 6 at distance 100, the third waypoint lies at 150 with offset 4
        // and the last at 180 with offset 6. Against the path the distances fall instead, to 50
        // and 20.
        newLineDirLerp[i] = vp.GetLinePositionAtDistance(d + sign * kAlong[i], line + (newLine - line) * kAcross[i]);
      }
      lerpCount = 0;
    }
    // A waypoint counts as reached once it is closer than one physics step of travel: at 25 units
    // per second and a 0.02 s step, within 0.5.
    if (Vector3::Distance(position, newLineDirLerp[lerpCount]) < r->Velocity().Magnitude() * step) {
      if (lerpCount == 5) {
        changingLine = false;
        // The old offset is kept until the last waypoint, because the waypoints and the indicator
        // side are worked out from it.
        line = newLine;
        newLineDirLerp.fill(Vector3::Zero());
        lerpCount = 0;
        const auto& offsets = lines();
        // Exact comparison of floats works here because newLine was copied from this same array.
        const auto lane = std::find(offsets.begin(), offsets.end(), line);
        if (traffic && lane != offsets.end()) avSpeed = traffic->avSpeed[lane - offsets.begin()];
        randSpeed = avSpeed + static_cast<float>(engine::Random::Range(-5, 11));
      } else {
        ++lerpCount;
      }
    }
    if (changingLine) direction = newLineDirLerp[lerpCount] - position;
  }

  // Tested again rather than joined by an else, so the step that finishes a lane change already
  // follows the new lane.
  if (!changingLine) {
    const int index = static_cast<int>(closestDistance.y);
    direction = vp.GetLinePositionAtIndex(index, line) - position;
    const float distance = direction.Magnitude();
    if (distance < 5.0f) {
      // Close to the vertex: aim further along the road so the car never turns on the spot.
      const Vector3 along = vp.GetDirectionAtIndex(index);
      // The extra reach fades out with distance: 5 units past the vertex when on it, 2.5 at
      // distance 2.5, none at 5, so the aim does not jump at the threshold.
      direction = Vector3::Lerp(direction + along * (sign * 5.0f), direction, distance / 5.0f);
    }
  }

  const Vector3 heading = direction.Normalized();
  // A crashed car keeps whatever pace the physics left it and is only redirected; otherwise speed
  // is divided by speedMultiplier, the reverse of the conversion in TargetSpeed.
  r->SetVelocity(crash ? heading * r->Velocity().Magnitude() : heading * (speed / speedMultiplier));
}

void Bot::Lights() {
  if (crash) {
    const float flash = FlashIntensity();
    SetLight(RLight.Get(), kYellow, flash);
    SetLight(LLight.Get(), kYellow, flash);
  } else if (changingLine) {
    // Only the lamp on the side of the new lane is set; the other keeps its last colour and
    // intensity.
    SetLight(newLine < line ? LLight.Get() : RLight.Get(), kYellow, FlashIntensity());
  } else {
    const float intensity = needSpeed < speed ? kBrakeLightIntensity : kCruiseLightIntensity;
    SetLight(RLight.Get(), kRed, intensity);
    SetLight(LLight.Get(), kRed, intensity);
  }
}

void Bot::SetLight(engine::Light* light, const Color& color, float intensity) {
  if (!light) return;
  light->SetColor(color);
  light->SetIntensity(intensity);
}

void Bot::OnCollisionEnter(const engine::Collision& /*collision*/) {
  // Further hits during a crash are ignored, so they neither lengthen it nor start a second timer.
  if (!active || crash) return;
  crash = true;
  StartRoutine(CrashTimer(static_cast<float>(engine::Random::Range(8, 12))));
}

engine::Routine Bot::CrashTimer(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  crash = false;
}

// The timer routine passes false, since restarting the timer from inside would stop the very
// routine that is running. Other callers can pass true to begin a full new interval.
void Bot::ChangeSpeed(bool timer) {
  randSpeed = avSpeed + static_cast<float>(engine::Random::Range(-5, 11));
  if (timer) RestartSpeedTimer();
}

// Stops the old loop first, so that at most one speed timer runs per car.
void Bot::RestartSpeedTimer() {
  if (speedTimer_) StopRoutine(speedTimer_);
  speedTimer_ = StartRoutine(SpeedTimer());
}

engine::Routine Bot::SpeedTimer() {
  for (;;) {
    co_await engine::WaitForSeconds(kSpeedTimerSeconds);
    ChangeSpeed(false);
  }
}

// Asks for a neighbouring lane and, if one is free, books the car into it; Steer does the driving.
// A negative target means no change. The car moves to the new lane's list at once, before it has
// crossed over.
void Bot::ChangeLine() {
  if (!active || crash || changingLine || !traffic) return;
  const auto& offsets = lines();
  const auto found = std::find(offsets.begin(), offsets.end(), line);
  if (found == offsets.end()) return;
  const int lineIndex = static_cast<int>(found - offsets.begin());
  const int target =
      traffic->TwoWayMode() ? ChangeLineTwoWayMode(lineIndex, -10) : ChangeLineOneWayMode(lineIndex, -10);
  if (target < 0) return;
  traffic->RemoveBotFromLineList(this, lineIndex);
  newLine = offsets[static_cast<std::size_t>(target)];
  traffic->InsertBotToLineList(this, closestDistance.x, target);
  changingLine = true;
}

// Lanes pair up as 0 with 1 and 2 with 3: 1 - 0 gives 1, and 5 - 2 gives 3. For a car at 100 with
// front 2.5 and back 1.5, the span asked about is 101.5 to 97.5 in the first pair and 102.5 to
// 98.5 in the second.
int Bot::ChangeLineTwoWayMode(int lineIndex, int newLineIndex) {
  const float x = closestDistance.x;
  // Oncoming lanes swap with each other (their cars' fronts face lower distances), the others too.
  if (lineIndex < 2) {
    const int other = 1 - lineIndex;
    return traffic->CouldChangeLine(x + backSize, x - frontSize, speed, other) ? other : newLineIndex;
  }
  const int other = 5 - lineIndex;
  return traffic->CouldChangeLine(x + frontSize, x - backSize, speed, other) ? other : newLineIndex;
}

// An inner lane tries the higher neighbour first and the lower one only if that is refused. If the
// chosen side then proves blocked by a collider, the change is dropped without trying the other
// side.
int Bot::ChangeLineOneWayMode(int lineIndex, int newLineIndex) {
  const float x = closestDistance.x;
  const auto allowed = [&](int candidate) {
    return traffic->CouldChangeLine(x + frontSize, x - backSize, speed, candidate);
  };
  int candidate = -1;
  if (lineIndex == 0) {
    if (allowed(1)) candidate = 1;
  } else if (lineIndex == Traffic::LaneCount - 1) {
    if (allowed(lineIndex - 1)) candidate = lineIndex - 1;
  } else if (allowed(lineIndex + 1)) {
    candidate = lineIndex + 1;
  } else if (allowed(lineIndex - 1)) {
    candidate = lineIndex - 1;
  }
  if (candidate < 0) return newLineIndex;
  return SideIsClear(candidate > lineIndex ? 1.0f : -1.0f) ? candidate : -10;
}

// Sweeps a thin box 4 units sideways from the collider's centre, to the car's right for sign 1 and
// to its left for -1. The car itself is left out of the hits, and without a collider the side
// counts as clear.
bool Bot::SideIsClear(float sign) const {
  if (!col) return true;
  engine::RaycastHit hit;
  const float length = col->Size().z;
  return !engine::Physics::BoxCast(col->transform()->Position(), Vector3(0.1f, 0.1f, length),
                                   transform()->Right() * sign, hit, transform()->Rotation(), 4.0f,
                                   engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::UseGlobal,
                                   transform());
}

}  // namespace driving
