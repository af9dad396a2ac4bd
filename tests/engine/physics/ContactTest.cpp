/*
 * Checks what the physics engine reports to components when colliders meet, stay together and
 * part. Each test builds a small scene with Box and Car, attaches ContactLog components, advances
 * the engine with Step or StepUntil and then counts the recorded callbacks. Changes made between
 * steps show up in the log only after a following step, so the order of change, step and check
 * matters. Boxes made without a mass are static or, when given a parent, belong to the parent's
 * body. Logs accumulate, so later counts include earlier events.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/LayerMask.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

// The length of one physics step in seconds. Dividing an impulse by it gives the average force
// over the step, so it must match the step the engine takes.
constexpr float kStep = 0.02f;

TEST_F(PhysicsTest, CarCrashReportsThePreStepRelativeSpeedAndThePushingImpulse) {
  GameObject* player = Car("player", Vector3(0, 0, 0));
  GameObject* traffic = Car("traffic", Vector3(0, 0, 6), 3.0f);
  auto* playerLog = player->AddComponent<ContactLog>();
  auto* trafficLog = traffic->AddComponent<ContactLog>();
  // 25 m/s (90 km/h) into a car going 5 m/s the same way.
  player->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, 25));
  traffic->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, 5));

  // Stops at the step that reports the hit, so the checks below see the first contact only. The
  // assertion also ensures that First finds an entry.
  ASSERT_TRUE(engine_.StepUntil([&] { return playerLog->Count("CollisionEnter") > 0; }, 50));
  const auto* hit = playerLog->First("CollisionEnter");
  EXPECT_EQ(hit->other, "traffic");
  EXPECT_TRUE(hit->otherHasBody);
  EXPECT_GT(hit->contacts, 0u);
  // Seen from the player: the other comes at it with -20 m/s; the step's impulse pushes it back.
  EXPECT_NEAR(hit->relativeVelocity.z, -20.0f, 0.2f);
  EXPECT_NEAR(hit->relativeVelocity.x, 0.0f, 1e-3f);
  // The player drives along +z, so an impulse that pushes it back is negative.
  EXPECT_LT(hit->impulse.z, 0.0f);
  EXPECT_GT(hit->impulse.Magnitude() / kStep, 100.0f);  // the game's crash rule
  // An inelastic hit of 1 kg on 3 kg at 20 m/s takes 15 N s; the step takes at least most of it.
  EXPECT_GT(hit->impulse.Magnitude(), 7.5f);
  // A fully elastic bounce would take twice the 15 N s, that is 30, so this bound rules out a
  // springy hit.
  EXPECT_LT(hit->impulse.Magnitude(), 20.0f);

  const auto* mirror = trafficLog->First("CollisionEnter");
  // A fatal check, because the entry is dereferenced straight after.
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(mirror->other, "player");
  EXPECT_NEAR(mirror->relativeVelocity.z, 20.0f, 0.2f);
  // Both sides share one impulse with opposite signs, as action and reaction.
  EXPECT_NEAR(mirror->impulse.z, -hit->impulse.z, 1e-3f);
  EXPECT_EQ(playerLog->Count("CollisionEnter"), 1);
  EXPECT_EQ(trafficLog->Count("CollisionEnter"), 1);
}

TEST_F(PhysicsTest, SlowTouchStaysBelowTheCrashRule) {
  GameObject* player = Car("player", Vector3(0, 0, 0));
  Car("traffic", Vector3(0, 0, 4.5f), 3.0f);
  auto* log = player->AddComponent<ContactLog>();
  player->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, 2));  // 7.2 km/h
  ASSERT_TRUE(engine_.StepUntil([&] { return log->Count("CollisionEnter") > 0; }, 100));
  const auto* hit = log->First("CollisionEnter");
  EXPECT_NEAR(hit->relativeVelocity.Magnitude(), 2.0f, 0.02f);
  // Stopping the relative motion of 1 kg against 3 kg at 2 m/s takes 0.75 * 2 = 1.5 N s, over 0.02
  // s about 75, below the limit of 100.
  EXPECT_LT(hit->impulse.Magnitude() / kStep, 100.0f);
}

TEST_F(PhysicsTest, TriggerReportsOneEnterAndOneExitPerPair) {
  // A car with two colliders drives through a static trigger.
  GameObject* car = Car("car", Vector3(0, 0, -10));
  // No mass and the car as parent: the cabin has no body of its own and is a second collider of
  // the car's body.
  Box("cabin", Vector3(0, 1.2f, -10), Vector3(1.5f, 0.8f, 2), 0.0f, car->transform());
  auto* carLog = car->AddComponent<ContactLog>();
  GameObject* gate = Box("gate", Vector3(0, 0, 0), Vector3(6, 6, 1));
  gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto* gateLog = gate->AddComponent<ContactLog>();
  car->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, 10));

  Step(150);  // 30 m: well past the gate
  // The log on the car's body hears of the gate once, although two of its colliders pass through.
  // The gate's log, further down, tells the colliders apart.
  EXPECT_EQ(carLog->Count("TriggerEnter", "gate"), 1);
  EXPECT_EQ(carLog->Count("TriggerExit", "gate"), 1);
  EXPECT_GT(carLog->Count("TriggerStay", "gate"), 0);
  // The gate hears of each collider once.
  EXPECT_EQ(gateLog->Count("TriggerEnter", "car"), 1);
  EXPECT_EQ(gateLog->Count("TriggerEnter", "cabin"), 1);
  EXPECT_EQ(gateLog->Count("TriggerExit", "car"), 1);
  EXPECT_EQ(gateLog->Count("TriggerExit", "cabin"), 1);
  // A trigger is no obstacle.
  EXPECT_GT(car->transform()->Position().z, 15.0f);
  EXPECT_EQ(carLog->Count("CollisionEnter"), 0);
}

TEST_F(PhysicsTest, TriggerOfABodyMeetsAStaticTrigger) {
  // The car's overtake sensor (a trigger on the car's body) against a bonus pick-up
  // (a static trigger): both hear of it, the car as the sensor's body.
  GameObject* car = Car("car", Vector3(0, 0, 0));
  // The sensor reaches 4 units to each side, so the bonus, which starts at x = 5.5, is out of
  // reach until it is moved.
  GameObject* sensor = Box("sensor", Vector3(0, 0, 0), Vector3(8, 2, 8), 0.0f, car->transform());
  sensor->GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto* carLog = car->AddComponent<ContactLog>();
  GameObject* bonus = Box("500c", Vector3(6, 0, 0), Vector3(1, 1, 1));
  bonus->GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto* bonusLog = bonus->AddComponent<ContactLog>();
  GameObject* wall = Box("wall", Vector3(-30, 0, 0), Vector3(1, 5, 5));  // static: a trigger without body ignores it

  Step(2);
  EXPECT_EQ(carLog->Count("TriggerEnter"), 0);
  // Moved through the transform with no velocity; the overlap has to be found from the new
  // position alone.
  bonus->transform()->SetPosition(Vector3(3, 0, 0));
  wall->transform()->SetPosition(Vector3(2.5f, 0, 4));
  Step(2);
  EXPECT_EQ(carLog->Count("TriggerEnter", "500c"), 1);
  // The wall is solid, yet the contact is an overlap, as the sensor on the car's side is a
  // trigger.
  EXPECT_EQ(carLog->Count("TriggerEnter", "wall"), 1);
  // The bonus is told the name of the collider that touched it, not that of the car whose body
  // carries it.
  EXPECT_EQ(bonusLog->Count("TriggerEnter", "sensor"), 1);
  EXPECT_EQ(bonusLog->Count("TriggerEnter", "wall"), 0);
}

// How a pair ends when one side leaves in other ways than driving off.
TEST_F(PhysicsTest, TriggerExitWhenTheOtherIsDisabledOrTeleportedButNotWhenDestroyed) {
  // The four ways of leaving share one scene. Only destruction gives no exit, since nothing is
  // left to report as the other side.
  enum class Leave { Disable, DeactivateObject, Teleport, Destroy };
  for (Leave leave : {Leave::Disable, Leave::DeactivateObject, Leave::Teleport, Leave::Destroy}) {
    SCOPED_TRACE(static_cast<int>(leave));
    GameObject* car = Car("car", Vector3(0, 0, 0));
    GameObject* sensor = Box("sensor", Vector3(0, 0, 0), Vector3(6, 2, 12), 0.0f, car->transform());
    sensor->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* log = car->AddComponent<ContactLog>();
    // A hunt target parked inside the sensor: a kinematic body.
    GameObject* target = Car("target", Vector3(0, 0, 4));
    // Kinematic, so the target stays where it is put and only the switch below can end the
    // overlap.
    target->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // This reference turns false once the collider is destroyed, which the tidying at the end of
    // the loop relies on.
    Ref<BoxCollider> targetCollider = target->GetComponent<BoxCollider>();
    Step(2);
    ASSERT_EQ(log->Count("TriggerEnter", "target"), 1);

    switch (leave) {
      case Leave::Disable: targetCollider->SetEnabled(false); break;
      case Leave::DeactivateObject: target->SetActive(false); break;
      case Leave::Teleport: target->transform()->SetPosition(Vector3::Zero() + Vector3(0, 0, 500)); break;
      case Leave::Destroy: Object::Destroy(target); break;
    }
    EXPECT_EQ(log->Count("TriggerExit"), 0);  // exits come with the next step
    Step(2);
    EXPECT_EQ(log->Count("TriggerExit", "target"), leave == Leave::Destroy ? 0 : 1);
    EXPECT_EQ(log->Count("TriggerEnter", "target"), 1);
    Object::Destroy(car);
    // In the Destroy round the target is already gone; in the others it is disabled, inactive or
    // far away but still exists.
    if (targetCollider) Object::Destroy(target);
    // Lets the removal take effect before the next round builds objects with the same names.
    Step();
  }
}

TEST_F(PhysicsTest, CollisionExitWhenACollidingColliderIsDisabled) {
  // The centre is at -0.5 and the height is 1, so the top face lies at y = 0 and a unit box rests
  // on it with its centre at 0.5.
  Box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  GameObject* box = Box("box", Vector3(0, 0.5f, 0), Vector3(1, 1, 1), 1.0f);
  auto* log = box->AddComponent<ContactLog>();
  auto* rb = box->GetComponent<Rigidbody>();
  // Waiting for sleep is the point: a sleeping body is not being moved, so losing its support must
  // both report the exit and wake it.
  ASSERT_TRUE(engine_.StepUntil([&] { return rb->IsSleeping(); }, 400));
  ASSERT_EQ(log->Count("CollisionEnter", "ground"), 1);
  GameObject::Find("ground")->GetComponent<BoxCollider>()->SetEnabled(false);
  Step(1);
  EXPECT_EQ(log->Count("CollisionExit", "ground"), 1);
  Step(20);
  // The centre has to drop more than 0.5. At 9.81 m/s^2 the 0.4 s of these 20 steps give about
  // 0.8.
  EXPECT_LT(box->transform()->Position().y, 0.0f);  // woken: nothing holds it any more
}

TEST_F(PhysicsTest, SwitchingToTriggerTurnsTheContactIntoAnOverlap) {
  // An idle traffic car's collider is a trigger, a driving one's is solid.
  Box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  GameObject* box = Box("box", Vector3(0, 0.5f, 0), Vector3(1, 1, 1), 1.0f);
  auto* log = box->AddComponent<ContactLog>();
  Step(3);
  ASSERT_EQ(log->Count("CollisionEnter", "ground"), 1);
  // The same pair stays in touch but changes its kind, so one relation has to end and the other
  // begin.
  box->GetComponent<BoxCollider>()->SetIsTrigger(true);
  Step(2);
  EXPECT_EQ(log->Count("CollisionExit", "ground"), 1);
  EXPECT_EQ(log->Count("TriggerEnter", "ground"), 1);
  Step(20);
  EXPECT_LT(box->transform()->Position().y, 0.0f);  // falls through
  box->transform()->SetPosition(Vector3(0, 3, 0));
  // A move through the transform is separate from the speed gained in the fall, so the speed is
  // cleared for a fresh drop.
  box->GetComponent<Rigidbody>()->SetVelocity(Vector3::Zero());
  // Made solid again only after the box is above the ground, so it lands on the surface instead of
  // starting inside it.
  box->GetComponent<BoxCollider>()->SetIsTrigger(false);
  // The drop of 2.5 takes about 0.7 s at 9.81 m/s^2, which leaves part of the 1.2 s for settling.
  Step(60);
  EXPECT_EQ(log->Count("TriggerExit", "ground"), 1);
  // Two in all: the first contact before the switch and the landing now.
  EXPECT_EQ(log->Count("CollisionEnter", "ground"), 2);
  EXPECT_NEAR(box->transform()->Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, LayerMatrixAndIgnoredPairsStopContacts) {
  // None is the control case: it shows that the scene does collide when nothing stops it.
  enum class Stop { None, Layers, Pair };
  for (Stop stop : {Stop::None, Stop::Layers, Stop::Pair}) {
    SCOPED_TRACE(static_cast<int>(stop));
    const int traffic = LayerMask::NameToLayer("traffic");
    const int player = LayerMask::NameToLayer("player");
    GameObject* ground = Box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    ground->SetLayer(traffic);
    GameObject* box = Box("box", Vector3(0, 1, 0), Vector3(1, 1, 1), 1.0f);
    box->SetLayer(player);
    auto* log = box->AddComponent<ContactLog>();
    if (stop == Stop::Layers) Physics::IgnoreLayerCollision(player, traffic);
    if (stop == Stop::Pair) Physics::IgnoreCollision(box->GetComponent<Collider>(), ground->GetComponent<Collider>());
    // 1 s is enough for the box to cross the gap of 0.5 and either rest on the ground or fall well
    // below it.
    Step(50);
    EXPECT_EQ(log->Count("CollisionEnter"), stop == Stop::None ? 1 : 0);
    EXPECT_EQ(box->transform()->Position().y > 0.0f, stop == Stop::None);
    // The layer setting outlives the objects, so without this reset the Pair round would also run
    // with the layers ignored and prove nothing. An ignored pair concerns only this round's two
    // colliders.
    Physics::IgnoreLayerCollision(player, traffic, false);
    Object::Destroy(ground);
    Object::Destroy(box);
    Step();
  }
}

TEST_F(PhysicsTest, IgnoringAPairAtRunTimeEndsItsContact) {
  GameObject* ground = Box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  GameObject* box = Box("box", Vector3(0, 0.5f, 0), Vector3(1, 1, 1), 1.0f);
  auto* log = box->AddComponent<ContactLog>();
  // The contact must exist first, since the test is about ending one that is already being
  // tracked.
  Step(3);
  ASSERT_EQ(log->Count("CollisionEnter"), 1);
  Physics::IgnoreCollision(box->GetComponent<Collider>(), ground->GetComponent<Collider>());
  EXPECT_TRUE(Physics::GetIgnoreCollision(box->GetComponent<Collider>(), ground->GetComponent<Collider>()));
  Step(1);
  // Ignoring the pair ends the contact like a separation, so the receiver still gets its exit.
  EXPECT_EQ(log->Count("CollisionExit", "ground"), 1);
  Step(20);
  EXPECT_LT(box->transform()->Position().y, 0.0f);
}

TEST_F(PhysicsTest, KinematicAndStaticBodiesDoNotCollideButTriggerEachOther) {
  GameObject* mover = Box("mover", Vector3(0, 0, -3), Vector3(1, 1, 1), 1.0f);
  auto* rb = mover->GetComponent<Rigidbody>();
  // Kinematic bodies are moved by the caller and not by contact forces, so the wall can neither
  // stop nor deflect this one.
  rb->SetIsKinematic(true);
  auto* log = mover->AddComponent<ContactLog>();
  Box("wall", Vector3(0, 0, 0), Vector3(4, 4, 1));
  GameObject* parked = Box("parked", Vector3(0, 0, 3), Vector3(1, 1, 1), 1.0f);
  parked->GetComponent<Rigidbody>()->SetIsKinematic(true);
  parked->GetComponent<BoxCollider>()->SetIsTrigger(true);
  for (int i = 0; i < 60; ++i) {
    // Moves 0.1 per step from -3 to a last target of -3 + 6 = 3. On the way it crosses the wall,
    // which spans z from -0.5 to 0.5, and ends inside the parked trigger.
    rb->MovePosition(Vector3(0, 0, -3 + 0.1f * static_cast<float>(i + 1)));
    Step();
  }
  EXPECT_EQ(log->Count("CollisionEnter"), 0);  // it passes through the static wall
  EXPECT_EQ(log->Count("TriggerEnter", "parked"), 1);
  // Arriving exactly on the last target shows that no contact pushed the body off its path.
  EXPECT_NEAR(mover->transform()->Position().z, 3.0f, 1e-4f);
}

// Fails on purpose inside a callback, to show that one component's exception does not cost the
// others theirs.
class Thrower : public Behaviour {
 public:
  void OnCollisionEnter(const Collision&) override { throw std::runtime_error("thrown in a contact"); }
};

TEST_F(PhysicsTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
  Box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  GameObject* box = Box("box", Vector3(0, 0.6f, 0), Vector3(1, 1, 1), 1.0f);
  // Added ahead of the logs, so that a log called after it would miss its callback if the
  // exception ended the dispatch.
  box->AddComponent<Thrower>();
  auto* log = box->AddComponent<ContactLog>();
  auto* off = box->AddComponent<ContactLog>();
  off->SetEnabled(false);
  // The box starts 0.1 above the ground, which takes about 0.14 s to fall, so the hit comes within
  // these 0.2 s.
  Step(10);
  EXPECT_TRUE(engine_.HasLog("thrown in a contact", LogType::Exception));
  EXPECT_EQ(log->Count("CollisionEnter"), 1);
  EXPECT_TRUE(off->entries.empty());  // only live components hear
}

// Removes the receiver in the middle of its own callback, while a second component on the same
// object may still be waiting for the contact.
TEST_F(PhysicsTest, ADestroyedReceiverStopsItsCallbacks) {
  class Destroyer : public Behaviour {
   public:
    void OnCollisionEnter(const Collision&) override { Object::DestroyImmediate(gameObject()); }
  };
  Box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  GameObject* box = Box("box", Vector3(0, 0.6f, 0), Vector3(1, 1, 1), 1.0f);
  box->AddComponent<Destroyer>();
  box->AddComponent<ContactLog>();
  // The raw pointer must not be used after the hit; this reference can be tested instead and turns
  // false once the object is gone.
  Ref<GameObject> ref = box;
  Step(10);
  EXPECT_FALSE(ref);
  // There is nothing left to compare: these steps only have to run without touching the removed
  // body or its contact.
  Step(5);
}

}  // namespace
}  // namespace engine::test
