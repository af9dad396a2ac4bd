/*
 * Each test builds a small world with Box or Car, adds joints, runs fixed 0.02 s steps and then
 * reads poses back from the transforms. Hinge and twist limits are checked by pushing a body
 * against each limit with a torque and measuring the angle where it rests. The other tests cover
 * load paths, breaking and collision pairs switched off between jointed parts and a car. Bodies
 * must exist before a joint refers to them, so Box gets a mass above zero wherever a Rigidbody is
 * fetched.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

// The turn of a transform about an axis, in degrees, from its start (identity) rotation.
float TurnAbout(const Transform& t, const Vector3& axis, const Vector3& probe) {
  // The probe must be at right angles to the axis, since a probe along the axis would not move and
  // would give 0.
  return Vector3::SignedAngle(probe, t.Rotation() * probe, axis);
}

TEST_F(PhysicsTest, FixedJointsHoldBodiesToTheWorldAndToEachOther) {
  GameObject* a = Box("a", Vector3(0, 5, 0), Vector3(1, 1, 1), 1.0f);
  a->AddComponent<FixedJoint>();
  GameObject* b = Box("b", Vector3(1.5f, 5, 0), Vector3(1, 1, 1), 1.0f);
  b->AddComponent<FixedJoint>()->SetConnectedBody(a->GetComponent<Rigidbody>());
  Step(100);
  EXPECT_NEAR(a->transform()->Position().y, 5.0f, 0.05f);
  EXPECT_NEAR(Vector3::Distance(a->transform()->Position(), b->transform()->Position()), 1.5f, 0.02f);
  // The tolerance is wider than for a, because b hangs out sideways on its joint to a and may sag
  // a little.
  EXPECT_NEAR(b->transform()->Position().y, 5.0f, 0.2f);
}

TEST_F(PhysicsTest, HingeTurnsAboutItsAxisWithinItsLimits) {
  struct Case {
    float torque;
    float expected;  // the limit it stops at
  };
  for (Case c : {Case{20, 30}, Case{-20, -10}}) {
    SCOPED_TRACE(c.torque);
    // A door on a vertical hinge at its left edge.
    GameObject* door = Box("door", Vector3(0.5f, 1, 0), Vector3(1, 2, 0.1f), 1.0f);
    auto* rb = door->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* hinge = door->AddComponent<HingeJoint>();
    // The anchor is in the door's own space: centre x 0.5 minus 0.5 puts the hinge line at world x
    // 0.
    hinge->SetAnchor(Vector3(-0.5f, 0, 0));
    hinge->SetAxis(Vector3::Up());
    hinge->SetUseLimits(true);
    hinge->SetLimits({-10, 30});
    for (int i = 0; i < 100; ++i) {
      // A torque acts for one step only, so it is added again before each one to keep the door
      // pressed against its limit.
      rb->AddTorque(Vector3(0, c.torque, 0));
      Step();
    }
    EXPECT_NEAR(TurnAbout(*door->transform(), Vector3::Up(), Vector3::Right()), c.expected, 2.0f);
    // It turned about the hinge: the hinge edge stayed put.
    EXPECT_NEAR(Vector3::Distance(door->transform()->TransformPoint(Vector3(-0.5f, 0, 0)), Vector3(0, 1, 0)), 0.0f, 0.02f);
    Object::Destroy(door);
    Step();
  }
}

TEST_F(PhysicsTest, CharacterJointTwistsBetweenItsLimits) {
  struct Case {
    float torque;
    float expected;
  };
  for (Case c : {Case{1, 70}, Case{-1, -20}}) {
    SCOPED_TRACE(c.torque);
    GameObject* arm = Box("arm", Vector3(0, 2, 0), Vector3(1, 0.2f, 0.2f), 1.0f);
    auto* rb = arm->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* joint = arm->AddComponent<CharacterJoint>();  // twists about x, limits -20..70
    joint->SetAnchor(Vector3(-0.5f, 0, 0));
    for (int i = 0; i < 150; ++i) {
      rb->AddTorque(Vector3(c.torque, 0, 0));
      Step();
    }
    // Up is at right angles to the twist axis x, so the measured angle is the twist alone.
    EXPECT_NEAR(TurnAbout(*arm->transform(), Vector3::Right(), Vector3::Up()), c.expected, 2.0f);
    Object::Destroy(arm);
    Step();
  }
}

TEST_F(PhysicsTest, CharacterJointSwingStopsAtItsCone) {
  GameObject* arm = Box("arm", Vector3(0.5f, 2, 0), Vector3(1, 0.2f, 0.2f), 1.0f);
  auto* joint = arm->AddComponent<CharacterJoint>();
  joint->SetAnchor(Vector3(-0.5f, 0, 0));
  joint->SetSwing1Limit(20);
  joint->SetSwing2Limit(20);
  Step(200);  // gravity swings it down about z
  // This angle has no sign and covers a swing in any direction. Without the cone the arm would
  // drop towards 90 degrees.
  float swing = Vector3::Angle(Vector3::Right(), arm->transform()->Right());
  EXPECT_NEAR(swing, 20.0f, 3.0f);
}

TEST_F(PhysicsTest, JointBreaksUnderTooMuchLoadAndGoes) {
  for (bool breakable : {true, false}) {
    SCOPED_TRACE(breakable);
    GameObject* weight = Box("weight", Vector3(0, 5, 0), Vector3(1, 1, 1), 50.0f);
    auto* joint = weight->AddComponent<FixedJoint>();
    if (breakable) joint->SetBreakForce(100.0f);  // the weight pulls with about 490 N
    // Ref turns false once the joint is gone, while the raw pointer would dangle after a break.
    Ref<FixedJoint> ref = joint;
    Step(30);
    EXPECT_EQ(static_cast<bool>(ref), !breakable);
    // 30 steps are 0.6 s, in which a freed weight falls about 1.8 m, well below 4.5.
    EXPECT_EQ(weight->transform()->Position().y < 4.5f, breakable);
    Object::Destroy(weight);
    Step();
  }
}

TEST_F(PhysicsTest, RagdollIgnoresItsOwnCar) {
  // The driver figure's parts sit inside the car; collisions between the two lists
  // are switched off, so thrown out the figure never hits its car.
  GameObject* car = Car("car", Vector3(0, 0, 0));
  car->GetComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* seat = Box("seat", Vector3(0, -0.5f, 0), Vector3(2, 0.2f, 2), 0.0f, car->transform());
  auto* carLog = car->AddComponent<ContactLog>();
  GameObject* pelvis = Box("pelvis", Vector3(0, 0, 0), Vector3(0.4f, 0.3f, 0.3f), 10.0f);
  GameObject* chest = Box("chest", Vector3(0, 0.4f, 0), Vector3(0.4f, 0.4f, 0.3f), 10.0f, pelvis->transform());
  chest->AddComponent<CharacterJoint>()->SetConnectedBody(pelvis->GetComponent<Rigidbody>());
  // Two parts times two car colliders gives four ignored pairs. The seat needs its own entries
  // because it is a separate collider.
  for (Collider* part : {pelvis->GetComponent<Collider>(), chest->GetComponent<Collider>()}) {
    for (Collider* own : {car->GetComponent<Collider>(), seat->GetComponent<Collider>()}) Physics::IgnoreCollision(part, own);
  }
  auto* pelvisLog = pelvis->AddComponent<ContactLog>();
  pelvis->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, 8));
  Step(60);
  EXPECT_TRUE(carLog->entries.empty());
  EXPECT_EQ(pelvisLog->Count("CollisionEnter"), 0);
  // Only the pelvis gets a velocity, so two equal masses share it: about 4 m/s, or 4.8 m in 1.2 s.
  // The car's front is at z 2, so 3 means the pelvis is clear of it.
  EXPECT_GT(pelvis->transform()->Position().z, 3.0f);
  // The two parts stay joined.
  EXPECT_NEAR(Vector3::Distance(pelvis->transform()->Position(), chest->transform()->Position()), 0.4f, 0.05f);
}

}  // namespace
}  // namespace engine::test
