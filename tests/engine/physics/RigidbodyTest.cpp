#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

TEST_F(PhysicsTest, FallingBoxLandsOnTheGroundAndSleeps) {
  Box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  GameObject* box = Box("box", Vector3(0, 3, 0), Vector3(1, 1, 1), 2.0f);
  auto* rb = box->GetComponent<Rigidbody>();
  auto* log = box->AddComponent<ContactLog>();

  Step(10);
  EXPECT_LT(box->transform()->Position().y, 3.0f);  // falling, and the transform follows
  EXPECT_LT(rb->Velocity().y, -1.0f);

  ASSERT_TRUE(engine_.StepUntil([&] { return rb->IsSleeping(); }, 400));
  EXPECT_NEAR(box->transform()->Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb->Velocity().Magnitude(), 0.0f, 1e-3f);
  EXPECT_EQ(log->Count("CollisionEnter", "ground"), 1);
  EXPECT_EQ(log->Count("CollisionExit"), 0);
  // Asleep it gets no Stay callbacks.
  log->entries.clear();
  Step(5);
  EXPECT_EQ(log->Count("CollisionStay"), 0);
}

TEST_F(PhysicsTest, ForceModesChangeTheVelocityByTheExactAmount) {
  struct Case {
    ForceMode mode;
    Vector3 change;  // for a push of (0, 0, 8) on 4 kg over one 0.02 s step
  };
  const Case cases[] = {
      {ForceMode::VelocityChange, {0, 0, 8}},
      {ForceMode::Impulse, {0, 0, 2}},
      {ForceMode::Acceleration, {0, 0, 0.16f}},
      {ForceMode::Force, {0, 0, 0.04f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject* go = Box("car", Vector3(0, 10, 0), Vector3(1, 1, 1), 4.0f);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity(Vector3(1, 0, 3));
    rb->AddForce(Vector3(0, 0, 8), c.mode);
    Step();
    EXPECT_FLOAT_EQ(rb->Velocity().x, 1.0f);
    EXPECT_FLOAT_EQ(rb->Velocity().z, 3.0f + c.change.z);
    // Only the one step: the push does not repeat.
    Step();
    EXPECT_FLOAT_EQ(rb->Velocity().z, 3.0f + c.change.z);
    Object::Destroy(go);
    Step();
  }
}

TEST_F(PhysicsTest, VelocityChangeIsExactEveryStepAndMovesTheTransform) {
  // The drive model sets the velocity and adds a velocity change every step.
  GameObject* car = Car("car", Vector3(0, 0, 0));
  auto* rb = car->GetComponent<Rigidbody>();
  for (int i = 0; i < 50; ++i) {
    rb->AddForce(Vector3(0, 0, 0.5f), ForceMode::VelocityChange);
    Step();
  }
  EXPECT_FLOAT_EQ(rb->Velocity().z, 25.0f);
  // 0.5 + 1.0 + ... + 25.0 m/s, 0.02 s each.
  EXPECT_NEAR(car->transform()->Position().z, 0.02f * 0.5f * (50 * 51 / 2.0f), 1e-3f);
  EXPECT_NEAR(rb->Position().z, car->transform()->Position().z, 1e-6f);
}

TEST_F(PhysicsTest, KinematicSwitchAtRunTime) {
  Box("ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
  GameObject* box = Box("box", Vector3(0, 5, 0), Vector3(1, 1, 1), 1.0f);
  auto* rb = box->GetComponent<Rigidbody>();
  Step(20);
  float height = box->transform()->Position().y;
  ASSERT_LT(height, 5.0f);

  // Kinematic: it stops where it is and only goes where it is put.
  rb->SetIsKinematic(true);
  EXPECT_EQ(rb->Velocity(), Vector3::Zero());
  Step(20);
  EXPECT_NEAR(box->transform()->Position().y, height, 1e-5f);
  rb->AddForce(Vector3(0, 100, 0), ForceMode::VelocityChange);
  rb->SetVelocity(Vector3(5, 0, 0));
  Step(5);
  EXPECT_NEAR(box->transform()->Position().x, 0.0f, 1e-5f);

  // Moved as kinematic, it pushes a dynamic body aside.
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition(Vector3(0, height, 2));
  ball->AddComponent<SphereCollider>();
  auto* ballBody = ball->AddComponent<Rigidbody>();
  ballBody->SetUseGravity(false);
  for (int i = 1; i <= 25; ++i) {
    rb->MovePosition(Vector3(0, height, 0.1f * static_cast<float>(i)));
    Step();
  }
  EXPECT_NEAR(box->transform()->Position().z, 2.5f, 1e-4f);
  EXPECT_NEAR(rb->Velocity().z, 5.0f, 1e-3f);
  EXPECT_GT(ball->transform()->Position().z, 3.0f);

  // Dynamic again: it falls from where it stands, from rest.
  rb->SetIsKinematic(false);
  EXPECT_EQ(rb->Velocity(), Vector3::Zero());
  ASSERT_TRUE(engine_.StepUntil([&] { return rb->IsSleeping(); }, 400));
  EXPECT_NEAR(box->transform()->Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(box->transform()->Position().z, 2.5f, 0.05f);
}

TEST_F(PhysicsTest, TeleportMovesTheBodyAtOnceWithoutSweepingItsPath) {
  GameObject* wall = Box("wall", Vector3(0, 0, 10), Vector3(10, 10, 1));
  auto* wallLog = wall->AddComponent<ContactLog>();
  GameObject* car = Car("car", Vector3(0, 0, 0));
  auto* rb = car->GetComponent<Rigidbody>();
  auto* log = car->AddComponent<ContactLog>();
  rb->SetVelocity(Vector3(0, 0, 10));
  Step(5);

  // Past the wall in one write: nothing on the way is hit, and the car keeps the
  // velocity the game gave it.
  car->transform()->SetPosition(Vector3(0, 0, 30));
  EXPECT_EQ(rb->Position(), Vector3(0, 0, 30));
  Step();
  EXPECT_NEAR(car->transform()->Position().z, 30.2f, 1e-4f);
  EXPECT_FLOAT_EQ(rb->Velocity().z, 10.0f);
  EXPECT_TRUE(log->entries.empty());
  EXPECT_TRUE(wallLog->entries.empty());

  // A restart: teleport and stop. It stays where it was put.
  car->transform()->SetPositionAndRotation(Vector3(0, 0, 3), Quaternion::Euler(0, 90, 0));
  rb->SetVelocity(Vector3::Zero());
  Step(10);
  EXPECT_EQ(car->transform()->Position(), Vector3(0, 0, 3));
  EXPECT_EQ(rb->Velocity(), Vector3::Zero());

  // A kinematic body put next to a dynamic one gives it no kick.
  GameObject* parked = Car("parked", Vector3(50, 0, 0));
  auto* parkedBody = parked->GetComponent<Rigidbody>();
  parkedBody->SetIsKinematic(true);
  Step();
  parked->transform()->SetPosition(Vector3(0, 0, 6.1f));
  Step(10);
  EXPECT_EQ(parkedBody->Velocity(), Vector3::Zero());
  EXPECT_EQ(rb->Velocity(), Vector3::Zero());
  EXPECT_TRUE(wallLog->entries.empty());
}

TEST_F(PhysicsTest, HeadingWritesEachFrameKeepTheSpeed) {
  // The drive model turns the car's transform every frame and keeps the body's
  // speed, giving it the new heading each step.
  GameObject* car = Car("car", Vector3(0, 0, 0));
  auto* rb = car->GetComponent<Rigidbody>();
  rb->SetVelocity(Vector3(0, 0, 20));
  for (int i = 1; i <= 30; ++i) {
    car->transform()->SetRotation(Quaternion::Euler(0, static_cast<float>(i), 0));
    rb->SetVelocity(car->transform()->Forward() * rb->Velocity().Magnitude());
    Step();
  }
  EXPECT_NEAR(rb->Velocity().Magnitude(), 20.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(car->transform()->Rotation(), Quaternion::Euler(0, 30, 0)), 0.0f, 0.01f);
  EXPECT_GT(car->transform()->Position().x, 1.0f);
}

TEST_F(PhysicsTest, FrozenRotationAndDrag) {
  GameObject* car = Car("car", Vector3(0, 0, 0));
  auto* rb = car->GetComponent<Rigidbody>();
  rb->SetDrag(2.0f);
  rb->SetVelocity(Vector3(0, 0, 10));
  rb->AddTorque(Vector3(0, 50, 0), ForceMode::Impulse);
  rb->SetAngularVelocity(Vector3(0, 3, 0));
  Step(10);
  // Each step divides the velocity by 1 + drag * step.
  EXPECT_NEAR(rb->Velocity().z, 10.0f / std::pow(1.04f, 10.0f), 1e-3f);
  EXPECT_EQ(rb->AngularVelocity(), Vector3::Zero());
  EXPECT_NEAR(Quaternion::Angle(car->transform()->Rotation(), Quaternion::Identity()), 0.0f, 1e-3f);

  rb->SetConstraints(RigidbodyConstraints::FreezePositionY);
  rb->SetUseGravity(true);
  Step(10);
  EXPECT_FLOAT_EQ(car->transform()->Position().y, 0.0f);
}

TEST_F(PhysicsTest, ChildCollidersFormOneBody) {
  Box("ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
  // A long body made of two boxes, off the body's origin: the centre of mass sits
  // between them and it lands flat.
  GameObject* root = GameObject::Create("root");
  root->transform()->SetPosition(Vector3(0, 2, 0));
  auto* rb = root->AddComponent<Rigidbody>();
  Box("front", Vector3(1, 2.5f, 1.5f), Vector3(1, 1, 2), 0.0f, root->transform());
  Box("back", Vector3(1, 2.5f, -1.5f), Vector3(1, 1, 2), 0.0f, root->transform());
  auto* log = root->AddComponent<ContactLog>();
  Step();
  EXPECT_NEAR(rb->CenterOfMass().x, 1.0f, 1e-4f);
  EXPECT_NEAR(rb->CenterOfMass().y, 0.5f, 1e-4f);
  EXPECT_NEAR(rb->CenterOfMass().z, 0.0f, 1e-4f);
  EXPECT_EQ(root->GetComponentInChildren<BoxCollider>()->AttachedRigidbody(), rb);

  ASSERT_TRUE(engine_.StepUntil([&] { return rb->IsSleeping(); }, 400));
  EXPECT_NEAR(root->transform()->Position().y, 0.0f, 0.03f);
  EXPECT_NEAR(Quaternion::Angle(root->transform()->Rotation(), Quaternion::Identity()), 0.0f, 0.5f);
  Bounds front = GameObject::Find("front")->GetComponent<BoxCollider>()->Bounds();
  EXPECT_NEAR(front.Min().y, 0.0f, 0.03f);
  EXPECT_NEAR(front.center.z, 1.5f, 0.03f);
  EXPECT_EQ(log->Count("CollisionEnter", "ground"), 1);  // one callback for both boxes

  // Without its body the boxes are static where they stand.
  Object::DestroyImmediate(rb);
  Step(20);
  EXPECT_EQ(GameObject::Find("front")->GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
  EXPECT_NEAR(GameObject::Find("front")->GetComponent<BoxCollider>()->Bounds().Min().y, 0.0f, 0.03f);
}

TEST_F(PhysicsTest, ChildColliderTurnedEveryFrameKeepsItsContact) {
  // The drift yaws the car's body, with its colliders, every frame.
  Box("ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
  GameObject* car = GameObject::Create("car");
  car->transform()->SetPosition(Vector3(0, 0.5f, 0));
  auto* rb = car->AddComponent<Rigidbody>();
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  GameObject* body = GameObject::Create("body", car->transform());
  Box("colExt", Vector3(0, 0.5f, 0), Vector3(2, 1, 4), 0.0f, body->transform());
  auto* log = car->AddComponent<ContactLog>();
  Step(20);
  ASSERT_EQ(log->Count("CollisionEnter", "ground"), 1);
  for (int i = 0; i < 60; ++i) {
    body->transform()->SetLocalRotation(Quaternion::Euler(0, 20.0f * std::sin(0.1f * static_cast<float>(i)), 0));
    Step();
  }
  EXPECT_EQ(log->Count("CollisionEnter"), 1);
  EXPECT_EQ(log->Count("CollisionExit"), 0);
  EXPECT_NEAR(car->transform()->Position().y, 0.5f, 0.02f);
  Bounds turned = GameObject::Find("colExt")->GetComponent<BoxCollider>()->Bounds();
  EXPECT_GT(turned.Size().x, 2.05f);  // the collider turned with the body
}

class FourFramesPerStepTest : public PhysicsTest {
 protected:
  static TestEngine::Options Options() {
    TestEngine::Options options;
    options.frameStep = 0.005;
    return options;
  }
  FourFramesPerStepTest() : PhysicsTest(Options()) {}
};

TEST_F(FourFramesPerStepTest, InterpolationShowsTheBodyBetweenSteps) {
  GameObject* car = Car("car", Vector3(0, 0, 0));
  auto* rb = car->GetComponent<Rigidbody>();
  rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
  rb->SetVelocity(Vector3(0, 0, 10));
  Step(8);  // two steps: 0.4 m
  std::vector<float> shown;
  for (int i = 0; i < 4; ++i) {
    Step();
    shown.push_back(car->transform()->Position().z);
  }
  // One step behind, in even parts: 0.2 + 0.05 k.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(shown[static_cast<std::size_t>(i)], 0.25f + 0.05f * static_cast<float>(i), 1e-4f);
  EXPECT_NEAR(rb->Position().z, 0.6f, 1e-4f);
  EXPECT_NEAR(rb->Velocity().z, 10.0f, 1e-4f);
}

TEST_F(PhysicsTest, NoStepsWhileTimeStands) {
  GameObject* box = Box("box", Vector3(0, 5, 0), Vector3(1, 1, 1), 1.0f);
  Time::SetTimeScale(0.0f);
  Step(20);
  EXPECT_EQ(box->transform()->Position(), Vector3(0, 5, 0));
  Time::SetTimeScale(1.0f);
  Step(20);
  EXPECT_LT(box->transform()->Position().y, 5.0f);
}

}  // namespace
}  // namespace engine::test
