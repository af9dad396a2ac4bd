// The ride's main camera on scripted frames: its three views, the chase and inside
// follow with their shares, the shake, the gamepad orbit and the crash flight.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "driving/camera/DeathPathFollower.h"
#include "driving/camera/SmoothFollowScript.h"
#include "driving/car/EngineSound.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "quests/events/QuestEvents.h"
#include "quests/events/QuestsContext.h"
#include "tests/driving/car/CarTestRide.h"

namespace driving::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kStep = 0.02f;

// A ride on an empty road, past its countdown, the car standing.
struct StandingRide : CarTestRide {
  StandingRide() : CarTestRide(7, 0) {
    ClearRoad();
    engine.StepUntil([this] { return !car->firstStart; }, 600);
  }
  engine::Transform& Cam() const { return *car->cam; }
  Vector3 LookPoint() const { return car->transform()->Position() + Vector3::Up() * 2.0f; }
  // The chase target: the anchor, then camOffset and movez turned with the car.
  Vector3 ChaseTarget() const {
    const Quaternion r = car->transform()->Rotation();
    return car->extCam->Position() + r * car->camOffset + r * Vector3(0.0f, 0.0f, car->movez);
  }
};

struct CameraEvents {
  std::vector<quests::PlayerCameraType> seen;
  quests::EventBus::Listener<quests::CameraEvent> listener = [this](const quests::CameraEvent& e) {
    seen.push_back(e.CameraType);
  };
  CameraEvents() { quests::QuestsContext::EventBus().AddListener(listener); }
  ~CameraEvents() { quests::QuestsContext::EventBus().RemoveListener(listener); }
};

TEST(FollowCameraTest, CyclingTheViewsGoesInsideNearFarAndBackStoringEachStep) {
  StandingRide ride;
  Car& car = *ride.car;
  ASSERT_EQ(car.camType, 0);  // nothing stored: inside
  EXPECT_EQ(ride.Cam().Parent(), car.intCam.Get());
  CameraEvents events;
  struct View {
    int camType;
    Vector3 offset;
    bool inside;
  };
  const View views[] = {{1, {0.0f, 0.5f, -3.0f}, false}, {2, {0.0f, 0.9f, -2.75f}, false}, {0, {}, true}};
  for (const View& view : views) {
    SCOPED_TRACE(view.camType);
    car.ChangeCamera(true, true);
    EXPECT_EQ(car.camType, view.camType);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("camType", -1), view.camType);
    EXPECT_EQ(car.interior->ActiveSelf(), view.inside);
    EXPECT_EQ(car.exterior->ActiveSelf(), !view.inside);
    EXPECT_EQ(car.intEngineSound->Enabled(), view.inside);
    EXPECT_EQ(car.extEngineSound->Enabled(), !view.inside);
    if (view.inside) {
      EXPECT_EQ(ride.Cam().Parent(), car.intCam.Get());
      EXPECT_EQ(ride.Cam().LocalPosition(), Vector3::Zero());
    } else {
      EXPECT_EQ(car.camOffset, view.offset);
      EXPECT_EQ(ride.Cam().Parent(), nullptr);
    }
    if (view.camType == 1) {
      // The near view starts at the orbit position for no angle: half way between
      // the car and its rear axle, plus the anchor and offset less half the axle's place.
      const Vector3 middle = (car.transform()->Position() + car.rAxle->Position()) * 0.5f;
      const Vector3 expected = middle + car.transform()->Rotation() * (car.extCam->LocalPosition() + car.camOffset -
                                                                       car.rAxle->LocalPosition() * 0.5f);
      EXPECT_LT(Vector3::Distance(ride.Cam().Position(), expected), 1e-3f);
      EXPECT_GT(Vector3::Dot(ride.Cam().Forward(), (ride.LookPoint() - ride.Cam().Position()).Normalized()), 0.9999f);
    }
  }
  EXPECT_EQ(events.seen, (std::vector<quests::PlayerCameraType>{quests::PlayerCameraType::External,
                                                                 quests::PlayerCameraType::External2,
                                                                 quests::PlayerCameraType::Internal}));
}

TEST(FollowCameraTest, TheChaseViewMovesByThirtyStepsAndTurnsByThreeStepsTowardsTheCar) {
  StandingRide ride;
  Car& car = *ride.car;
  car.ChangeCamera(true, true);  // near chase
  engine::Transform& cam = ride.Cam();
  cam.SetPosition(cam.Position() + Vector3(4.0f, 1.0f, -2.0f));
  cam.SetRotation(Quaternion::Euler(0.0f, 40.0f, 0.0f));
  const Vector3 from = cam.Position();
  const Quaternion turnedFrom = cam.Rotation();
  car.CameraControl();
  EXPECT_LT(Vector3::Distance(cam.Position(), Vector3::Lerp(from, ride.ChaseTarget(), 30.0f * kStep)), 1e-4f);
  const Quaternion look = Quaternion::LookRotation(ride.LookPoint() - cam.Position());
  EXPECT_LT(Quaternion::Angle(cam.Rotation(), Quaternion::Slerp(turnedFrom, look, 3.0f * kStep)), 0.01f);

  // Braking at speed pulls the camera back by the brake, two steps' share at a time.
  car.speed = 60.0f;
  car.inputBrake = -1.0f;
  car.movez = 0.0f;
  car.CameraControl();
  EXPECT_NEAR(car.movez, 2.0f * kStep, 1e-6f);
}

TEST(FollowCameraTest, TheInsideViewTurnsWithTheSteeringOrWhereTheFingerLooks) {
  StandingRide ride;
  Car& car = *ride.car;
  engine::Transform& cam = ride.Cam();
  car.turning = 6.0f;  // half the standstill steering angle of 12
  for (int i = 0; i < 600; ++i) car.CameraControl();
  EXPECT_LT(Quaternion::Angle(cam.LocalRotation(), Quaternion::Euler(0.0f, 1.5f, 0.0f)), 0.01f);
  // Looking around: pitch by the drag, yaw against it, each within 60 degrees.
  Car::mobileCamRotateHorizontal = 80.0f;
  Car::mobileCamRotateVertical = 10.0f;
  for (int i = 0; i < 300; ++i) car.CameraControl();
  EXPECT_LT(Quaternion::Angle(cam.LocalRotation(), Quaternion::Euler(10.0f, -60.0f, 0.0f)), 0.01f);
  Car::mobileCamRotateHorizontal = Car::mobileCamRotateVertical = 0.0f;
  // Braking leans the view back, towards 0.15 x the pedal.
  car.speed = 40.0f;
  car.inputBrake = -1.0f;
  for (int i = 0; i < 300; ++i) car.CameraControl();
  EXPECT_NEAR(car.movez, 0.15f, 1e-3f);
}

TEST(FollowCameraTest, ItShakesOnlyAbove25KmH) {
  StandingRide ride;
  Car& car = *ride.car;
  car.ChangeCamera(true, true);
  float largest = 0.0f;
  car.speed = 140.0f;
  for (int i = 0; i < 200; ++i) {
    car.CameraControl();
    largest = std::max(largest, car.shake.Magnitude());
    EXPECT_LE(car.shakeRand.Magnitude(), 0.1f * (1.0f - 140.0f / 500.0f) + 1e-5f);
  }
  EXPECT_GT(largest, 0.001f);
  car.speed = 25.0f;
  for (int i = 0; i < 600; ++i) car.CameraControl();
  EXPECT_LT(car.shake.Magnitude(), 1e-3f);
}

TEST(FollowCameraTest, TheRightStickOrbitsPastASumOfOneAlongTheShorterWay) {
  StandingRide ride;
  Car& car = *ride.car;
  car.ChangeCamera(true, true);
  struct Case {
    float v, h;
    float angle;
  };
  // A stick pushed exactly to one side sums to 1: no orbit.
  const Case cases[] = {{-0.7f, 0.7f, 27.0f}, {0.7f, -0.7f, -153.0f}, {1.0f, 0.0f, 0.0f},
                        {0.0f, -1.0f, 0.0f},  {0.6f, 0.6f, 144.0f},   {-0.9f, -0.9f, -9.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.v << " " << c.h);
    engine::ScriptedInput::SetAxis(car.RightStickV, c.v);
    engine::ScriptedInput::SetAxis(car.RightStickH, c.h);
    ride.engine.Step(150);
    EXPECT_NEAR(car.gamepadCamInput, c.angle, 0.5f);
    EXPECT_NEAR(car.inputCamRotateH, car.gamepadCamInput, 1e-6f);
    if (c.angle != 0.0f) {
      // The camera stands at the orbit position for that angle.
      const Vector3 middle = (car.transform()->Position() + car.rAxle->Position()) * 0.5f;
      const Vector3 behind = car.transform()->Rotation() *
                             (car.extCam->LocalPosition() + car.camOffset - car.rAxle->LocalPosition() * 0.5f);
      const Vector3 orbit = middle + Quaternion::AngleAxis(car.gamepadCamInput, Vector3::Up()) * behind;
      EXPECT_LT(Vector3::Distance(ride.Cam().Position(), orbit), 0.25f);
    }
  }
  // Let go: back to 0 by ten steps' share.
  engine::ScriptedInput::SetAxis(car.RightStickV, 0.0f);
  engine::ScriptedInput::SetAxis(car.RightStickH, 0.0f);
  ride.engine.Step(3);
  const float before = car.gamepadCamInput;
  car.CameraControl();
  EXPECT_NEAR(car.gamepadCamInput, before * (1.0f - 10.0f * kStep), 1e-4f);
}

TEST(FollowCameraTest, AfterACrashTheCameraFliesOnAlongTheRoadAtTheCrashHeight) {
  for (bool multiplayer : {false, true}) {
    SCOPED_TRACE(multiplayer);
    StandingRide ride;
    Car& car = *ride.car;
    car.ChangeCamera(true, true);
    car.crash = true;
    car._isMultiplayerGame = multiplayer;
    car.crashVelocity = 60.0f;
    car.crashHeight = 1.7f;
    car._cameraClosestDistance = car.closestDistance;
    VertexPath& road = ride.Path();
    const float startAlong = road.GetClosestDistance(ride.Cam().Position(), -1, false).x;
    float velocity = 60.0f;
    double expectedRun = 0.0;
    for (int i = 0; i < 50; ++i) {
      car.CameraControl();
      if (multiplayer) velocity += (0.0f - velocity) * kStep;
      expectedRun += velocity * kStep;
      const float along = car._cameraClosestDistance.x;
      EXPECT_NEAR(ride.Cam().Position().y, road.GetPositionAtDistance(along).y + 1.7f, 1e-3f);
    }
    EXPECT_NEAR(car.crashVelocity, multiplayer ? velocity : 60.0f, 1e-3f);
    float run = road.GetClosestDistance(ride.Cam().Position(), -1, false).x - startAlong;
    if (run < 0.0f) run += road.length;
    EXPECT_NEAR(run, expectedRun, expectedRun * 0.03);
    // It turns to the road's direction, keeping its pitch.
    car.crashVelocity = 0.0f;
    for (int i = 0; i < 200; ++i) car.CameraControl();
    const Vector3 d = road.GetDirectionAtDistance(car._cameraClosestDistance.x);
    const Vector3 flat = Vector3(ride.Cam().Forward().x, 0.0f, ride.Cam().Forward().z).Normalized();
    EXPECT_GT(Vector3::Dot(flat, Vector3(d.x, 0.0f, d.z).Normalized()), 0.995f);
  }
}

TEST(FollowCameraTest, ARideStartedInAChaseViewSetsItUpThenCountsDown) {
  // The view chosen in an earlier ride.
  struct Trace {
    bool inside;
    std::string counter;
  };
  std::vector<Trace> trace;
  {
    CarTestRide ride(7, 0, "Lakeside", "rookie", {}, "Ride", [] { engine::PlayerPrefs::SetInt("camType", 2); });
    for (int i = 0; i < 40; ++i) {
      trace.push_back({ride.car->cam->Parent() == ride.car->intCam.Get(), ride.Counter()});
      ride.engine.Step();
    }
    EXPECT_EQ(ride.car->camType, 2);
    EXPECT_EQ(ride.car->cam->Parent(), nullptr);
    EXPECT_EQ(ride.car->camOffset, Vector3(0.0f, 0.9f, -2.75f));
  }
  // Inside first, with no count; then the chase view, and the count starts there.
  std::size_t firstCount = 0;
  while (firstCount < trace.size() && trace[firstCount].counter != "3") ++firstCount;
  ASSERT_LT(firstCount, trace.size());
  bool wasInside = false;
  for (std::size_t i = 0; i < firstCount; ++i) wasInside = wasInside || trace[i].inside;
  EXPECT_TRUE(wasInside);
  for (std::size_t i = firstCount; i < trace.size(); ++i) EXPECT_FALSE(trace[i].inside) << i;
}

}  // namespace
}  // namespace driving::testing
