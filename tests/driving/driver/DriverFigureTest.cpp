// The driver figure in the player car: seated with its hands on the wheel, thrown
// out as a ragdoll on a crash, and seated again when the next ride starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driving/camera/DeathPathFollower.h"
#include "driving/camera/SmoothFollowScript.h"
#include "driving/driver/CarDriverController.h"
#include "driving/driver/GameController.h"
#include "driving/driver/RagdollController.h"
#include "driving/driver/RiderAnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/driving/car/CarTestRide.h"

namespace driving::testing {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

struct SeatedRide : CarTestRide {
  SeatedRide() : CarTestRide(7, 0) {
    ClearRoad();
    engine.StepUntil([this] { return !car->firstStart; }, 600);
  }
  RiderAnimationController& Figure() const { return *car->CarDriverController()->RiderAnimationController(); }
  RagdollController& Ragdoll() const { return *Figure().RagdollController(); }
  GameController& Controller() const {
    return *engine::GameObject::Find("GameController")->GetComponent<GameController>();
  }
  // Every body part's place in the figure's own space.
  std::vector<Vector3> PartsInFigure() const {
    std::vector<Vector3> places;
    const Transform* root = Figure().transform();
    for (RigidbodyData& part : Ragdoll().RigidbodyDatas()) {
      places.push_back(root->InverseTransformPoint(part.m_rigidbody->transform()->Position()));
    }
    return places;
  }
};

TEST(DriverFigureTest, TheFigureSitsAtTheSeatWithItsBonesNamedAndItsHandsOnTheGrips) {
  SeatedRide ride;
  CarDriverController* seat = ride.car->CarDriverController();
  ASSERT_NE(seat, nullptr);
  RiderAnimationController& figure = ride.Figure();
  Transform* driverPos = ride.car->transform()->FindDeep("DriverPos");
  ASSERT_NE(driverPos, nullptr);
  EXPECT_EQ(figure.transform()->Parent(), driverPos->Parent());
  EXPECT_LT(Vector3::Distance(figure.transform()->Position(), driverPos->Position()), 1e-4f);
  ASSERT_NE(figure.Bip001Pelvis(), nullptr);
  EXPECT_EQ(figure.Bip001Pelvis()->Name(), "Bip001 Pelvis");
  EXPECT_FALSE(ride.Ragdoll().IsRagdoll());
  // The IK pass holds each hand on its grip on the wheel.
  for (const char* side : {"L", "R"}) {
    SCOPED_TRACE(side);
    Transform* hand = figure.transform()->FindDeep(std::string("Bip001 ") + side + " Hand");
    Transform* grip = ride.car->transform()->FindDeep(std::string("HandIK") + side);
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(grip, nullptr);
    EXPECT_LT(Vector3::Distance(hand->Position(), grip->Position()), 0.02f);
  }
  // Animated, the body parts ride along kinematic and never meet the car.
  for (RigidbodyData& part : ride.Ragdoll().RigidbodyDatas()) EXPECT_TRUE(part.m_rigidbody->IsKinematic());
  for (engine::Collider* limb : ride.Ragdoll().GetColliders()) {
    for (engine::Collider* body : ride.car->GetComponentsInChildren<engine::Collider>(true)) {
      const auto& own = ride.Ragdoll().GetColliders();
      if (std::find(own.begin(), own.end(), body) != own.end()) continue;
      EXPECT_TRUE(engine::Physics::GetIgnoreCollision(limb, body)) << limb->Name() << " / " << body->Name();
    }
  }
}

TEST(DriverFigureTest, ACrashThrowsTheFigureForwardAndTheNextRideSeatsItWhereTheCarIsNow) {
  SeatedRide ride;
  Car& car = *ride.car;
  RiderAnimationController& figure = ride.Figure();
  const std::vector<Vector3> seated = ride.PartsInFigure();
  const Vector3 seatLocal = figure.transform()->LocalPosition();
  Transform* seatParent = figure.transform()->Parent();

  car.OnCrashed.Invoke(&car);
  EXPECT_TRUE(ride.Ragdoll().IsRagdoll());
  EXPECT_EQ(figure.transform()->Parent(), nullptr);
  EXPECT_FALSE(figure.GetComponent<engine::Animator>()->Enabled());
  // Thrown along the car's forward direction tilted up by 25 degrees, 100 times over.
  const Vector3 fly = Quaternion::Euler(-25.0f, 0.0f, 0.0f) * car.transform()->Forward();
  auto* body = figure.GetComponent<engine::Rigidbody>();
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_LT(Vector3::Distance(body->Velocity(), fly * 100.0f), 1e-2f);
  // Tumbling head over heels about its right side (as fast as the body may spin).
  EXPECT_GT(Vector3::Dot(body->AngularVelocity().Normalized(), figure.transform()->Right()), 0.999f);
  for (RigidbodyData& part : ride.Ragdoll().RigidbodyDatas()) EXPECT_FALSE(part.m_rigidbody->IsKinematic());
  // The follow camera watches the thrown driver.
  SmoothFollowScript* follow = car.cam->GetComponent<SmoothFollowScript>();
  ASSERT_NE(follow, nullptr);
  auto* follower = engine::GameObject::Find("DeathPathFollower");
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(follow->target(), follower->transform());

  const Vector3 carAt = car.transform()->Position();
  ride.engine.Step(30);
  const Vector3 pelvis = figure.Bip001Pelvis()->Position();
  EXPECT_GT(Vector3::Dot(pelvis - carAt, car.transform()->Forward()), 2.0f);
  EXPECT_LT(Vector3::Distance(follower->transform()->Position(), pelvis), 1e-4f);

  // The next ride starts somewhere else on the road.
  car.Restart(-1.0f, false, false, 40);
  EXPECT_GT(Vector3::Distance(car.transform()->Position(), carAt), 5.0f);
  EXPECT_FALSE(ride.Ragdoll().IsRagdoll());
  EXPECT_EQ(figure.transform()->Parent(), seatParent);
  EXPECT_LT(Vector3::Distance(figure.transform()->LocalPosition(), seatLocal), 1e-4f);
  ride.engine.Step(1);  // the hands take the grips again in the next animation pass
  const std::vector<Vector3> reseated = ride.PartsInFigure();
  ASSERT_EQ(reseated.size(), seated.size());
  for (std::size_t i = 0; i < seated.size(); ++i) EXPECT_LT(Vector3::Distance(reseated[i], seated[i]), 1e-3f) << i;
  for (RigidbodyData& part : ride.Ragdoll().RigidbodyDatas()) EXPECT_TRUE(part.m_rigidbody->IsKinematic());
  EXPECT_EQ(follow->target(), nullptr);
}

// From the driver's own eyes the helmet and visor would fill the screen: the inside
// view leaves the head out, the chase views and a thrown figure show it.
TEST(DriverFigureTest, TheInsideViewLeavesTheDriversHeadOutUntilTheFigureIsThrown) {
  SeatedRide ride;
  Car& car = *ride.car;
  RiderAnimationController& figure = ride.Figure();
  ASSERT_EQ(figure.m_headRenderers.size(), 2u);
  auto headShown = [&] {
    int shown = 0;
    for (const auto& renderer : figure.m_headRenderers) shown += renderer->Enabled();
    return shown;
  };
  while (car.camType != 0) car.ChangeCamera(true, true);
  EXPECT_EQ(headShown(), 0) << "inside";
  car.ChangeCamera(true, true);
  EXPECT_EQ(headShown(), 2) << "near chase";
  while (car.camType != 0) car.ChangeCamera(true, true);
  EXPECT_EQ(headShown(), 0) << "inside again";
  car.OnCrashed.Invoke(&car);
  EXPECT_EQ(headShown(), 2) << "thrown";
  car.Restart(-1.0f, false, false, 40);
  EXPECT_EQ(headShown(), 0) << "seated again, inside";
}

TEST(DriverFigureTest, ACarWithoutADriverSeatLeavesTheCameraAlone) {
  SeatedRide ride;
  Car& car = *ride.car;
  SmoothFollowScript* follow = car.cam->GetComponent<SmoothFollowScript>();
  car._carDriverController = nullptr;
  car.OnCrashed.Invoke(&car);
  EXPECT_EQ(follow->target(), nullptr);
  car.OnPlay.Invoke(&car);
  EXPECT_EQ(follow->target(), nullptr);
}

}  // namespace
}  // namespace driving::testing
