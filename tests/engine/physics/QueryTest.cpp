/*
 * These tests put colliders at known places and compare ray casts, box casts and overlaps with
 * distances worked out by hand. Most queries run without a step first, so they also depend on new
 * or moved colliders being visible at once. What a query reports is narrowed by the layer mask,
 * the trigger setting and an optional transform to leave out, and the tests vary these one after
 * another on the same scene. The last test instead lets round and mesh shapes fall and checks
 * their resting heights.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Primitives.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

bool Has(const std::vector<Collider*>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](Collider* c) { return c->Name() == name; });
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderItMaySee) {
  const int traffic = LayerMask::NameToLayer("traffic");
  GameObject* near = Box("near", Vector3(0, 0, 5), Vector3(2, 2, 2));
  // Only this box has a body, so hit.rigidbody tells it apart from the static near box.
  Box("far", Vector3(0, 0, 10), Vector3(2, 2, 2), 1.0f)->GetComponent<Rigidbody>()->SetUseGravity(false);
  Box("pickup", Vector3(0, 0, 2), Vector3(1, 1, 1))->GetComponent<BoxCollider>()->SetIsTrigger(true);
  Box("around", Vector3(0, 0, 0), Vector3(1, 1, 1));  // the ray starts inside it

  RaycastHit hit;
  // The direction has length 3, yet the distance must come out in world units: near's front face
  // is at 5 - 1 = 4. The pickup at z 1.5 is closer but is a trigger, and the box around the origin
  // is not reported because the ray starts inside it.
  ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3(0, 0, 3), hit));
  EXPECT_EQ(hit.collider->Name(), "near");
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.gameObject, near);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  EXPECT_EQ(hit.point, Vector3(0, 0, 4));
  EXPECT_EQ(hit.normal, Vector3(0, 0, -1));

  // Too short, another layer, the near box excluded: the far one or nothing.
  EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 3.5f));
  // A miss also clears the hit, so the result of the earlier cast does not linger. The range of
  // 3.5 ends short of the face at 4.
  EXPECT_EQ(hit.collider, nullptr);
  near->SetLayer(traffic);
  // NameToLayer gives the single layer that SetLayer takes, while GetMask gives a bit set,
  // inverted here to mean every layer but traffic.
  ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, Physics::Infinity, ~LayerMask::GetMask({"traffic"})));
  EXPECT_EQ(hit.collider->Name(), "far");
  EXPECT_NE(hit.rigidbody, nullptr);
  // The last argument leaves out near by its transform, although its layer is still within the
  // default ones.
  EXPECT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, Physics::Infinity, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::UseGlobal, near->transform()));
  EXPECT_EQ(hit.collider->Name(), "far");
  // The default mask leaves this layer out, so the plain call below passes through near without
  // any exclusion.
  near->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
  ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit));
  EXPECT_EQ(hit.collider->Name(), "far");

  // Triggers only when asked.
  ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 20, Physics::AllLayers,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->Name(), "pickup");
  // This changes what UseGlobal means, and the call without a trigger argument now stops at the
  // pickup.
  Physics::SetQueriesHitTriggers(true);
  ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit));
  EXPECT_EQ(hit.collider->Name(), "pickup");
  // An explicit Ignore wins over the global setting. AllLayers also brings near back, though it is
  // still on the layer that the default mask skips.
  EXPECT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 20, Physics::AllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->Name(), "near");
}

TEST_F(PhysicsTest, QueriesSeeTransformsMovedThisFrame) {
  GameObject* box = Box("box", Vector3(0, 0, 5), Vector3(1, 1, 1), 1.0f);
  box->GetComponent<Rigidbody>()->SetUseGravity(false);
  Step();
  box->transform()->SetPosition(Vector3(0, 0, 20));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit));
  // The front face is at 20 - 0.5. A query that still used the stepped pose would give 4.5.
  EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
  // A collider made this frame is there at once, a disabled one is gone at once.
  GameObject* wall = Box("wall", Vector3(0, 0, 3), Vector3(4, 4, 1));
  ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit));
  EXPECT_EQ(hit.gameObject, wall);
  wall->GetComponent<BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit));
  EXPECT_EQ(hit.gameObject, box);
}

TEST_F(PhysicsTest, LookAheadBoxCastIgnoresTheCasterAndTriggers) {
  const int mask = LayerMask::GetMask({"traffic", "player"});
  auto car = [&](const std::string& name, const Vector3& at, float yaw) {
    GameObject* go = Car(name, at);
    go->SetLayer(LayerMask::NameToLayer("traffic"));
    // The yaw of 90 lays the car's 4 unit length along x, so it reaches 2 units either side of its
    // centre.
    go->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    return go;
  };
  GameObject* self = car("self", Vector3(0, 0, 0), 90);  // facing +x
  GameObject* sensor = Box("sensor", Vector3(0, 0, 0), Vector3(8, 3, 8), 0.0f, self->transform());
  sensor->GetComponent<BoxCollider>()->SetIsTrigger(true);
  // The sensor shares the traffic layer, so the mask lets it through and only its being a trigger
  // keeps it out of the result.
  sensor->SetLayer(LayerMask::NameToLayer("traffic"));
  car("ahead", Vector3(10, 0, 0), 90);
  Box("pickup", Vector3(5, 0.5f, 0), Vector3(1, 1, 1))->GetComponent<BoxCollider>()->SetIsTrigger(true);

  // From inside its own collider, one unit up, along its forward axis.
  RaycastHit hit;
  const Quaternion rotation = self->transform()->Rotation();
  const Vector3 from = self->transform()->Position() + Vector3(0, 1, 0);
  // The extents are halves and turn with the car, so the 0.5 along local z points down the road.
  // The cast box spans y 0.5 to 1.5 and overlaps the caster's roof at 0.75, yet the caster is not
  // reported.
  ASSERT_TRUE(Physics::BoxCast(from, Vector3(1, 0.5f, 0.5f), self->transform()->Forward(), hit, rotation, 15, mask));
  EXPECT_EQ(hit.collider->Name(), "ahead");
  EXPECT_NE(hit.rigidbody, nullptr);
  // The box's front face (0.5 ahead of its centre) meets the back of the car ahead (2 behind its centre).
  EXPECT_NEAR(hit.distance, 7.5f, 0.02f);
  EXPECT_NEAR(hit.point.x, 8.0f, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  // A range of 7 stops half a unit before the contact at 7.5.
  EXPECT_FALSE(Physics::BoxCast(from, Vector3(1, 0.5f, 0.5f), self->transform()->Forward(), hit, rotation, 7, mask));

  // Crossing its own car from outside: skipped only when excluded.
  const Vector3 behind(-10, 1, 0);
  // From x -10 the cast starts clear of self and meets its side at x -2, so self is now an
  // ordinary hit.
  ASSERT_TRUE(Physics::BoxCast(behind, Vector3(0.5f, 0.5f, 0.5f), Vector3::Right(), hit, Quaternion::Identity(), 30, mask));
  EXPECT_EQ(hit.collider->Name(), "self");
  ASSERT_TRUE(Physics::BoxCast(behind, Vector3(0.5f, 0.5f, 0.5f), Vector3::Right(), hit, Quaternion::Identity(), 30, mask,
                               QueryTriggerInteraction::UseGlobal, self->transform()));
  EXPECT_EQ(hit.collider->Name(), "ahead");
}

TEST_F(PhysicsTest, OverlapsListEachColliderOnce) {
  GameObject* car = Car("car", Vector3(0, 0, 0));
  car->SetLayer(LayerMask::NameToLayer("player"));
  // The cabin spans y 0.8 to 1.6 and the car's box ends at 0.75. That gap lets the small query
  // further down touch the cabin alone.
  GameObject* cabin = Box("cabin", Vector3(0, 1.2f, 0), Vector3(1.5f, 0.8f, 2), 0.0f, car->transform());
  cabin->SetLayer(LayerMask::NameToLayer("player"));
  GameObject* other = Car("other", Vector3(3, 0, 0));
  other->SetLayer(LayerMask::NameToLayer("traffic"));
  Box("pickup", Vector3(0, 0, 3), Vector3(1, 1, 1))->GetComponent<BoxCollider>()->SetIsTrigger(true);
  Box("far", Vector3(30, 0, 0), Vector3(1, 1, 1));

  auto all = Physics::OverlapBox(Vector3::Zero(), Vector3(3, 3, 3));
  // Car and cabin belong to one body but count separately, since the list holds colliders and not
  // bodies.
  EXPECT_EQ(all.size(), 3u);
  EXPECT_TRUE(Has(all, "car") && Has(all, "cabin") && Has(all, "other"));
  EXPECT_EQ(Physics::OverlapBox(Vector3::Zero(), Vector3(3, 3, 3), Quaternion::Identity(), Physics::AllLayers,
                                QueryTriggerInteraction::Collide).size(), 4u);
  auto traffic = Physics::OverlapBox(Vector3::Zero(), Vector3(3, 3, 3), Quaternion::Identity(),
                                     LayerMask::GetMask({"traffic", "ResetOpponent"}));
  ASSERT_EQ(traffic.size(), 1u);
  EXPECT_EQ(traffic[0]->Name(), "other");
  auto cabinOnly = Physics::OverlapBox(Vector3(0, 1.5f, 0), Vector3(0.2f, 0.2f, 0.2f));
  ASSERT_EQ(cabinOnly.size(), 1u);
  EXPECT_EQ(cabinOnly[0]->Name(), "cabin");
  // A box turned by 45 degrees reaches the other car's corner; an upright one does not.
  EXPECT_FALSE(Has(Physics::OverlapBox(Vector3(1.2f, 0, 2.6f), Vector3(1.5f, 1, 0.1f)), "other"));
  // Upright, the box covers z 2.5 to 2.7 and misses the car, which ends at z 2. Turned, its right
  // end moves to about x 2.26, z 1.54, inside the car's x 2 to 4.
  EXPECT_TRUE(Has(Physics::OverlapBox(Vector3(1.2f, 0, 2.6f), Vector3(1.5f, 1, 0.1f), Quaternion::Euler(0, 45, 0)), "other"));

  // The sphere lies wholly inside the other car without touching its surface, and that still
  // counts as an overlap.
  auto around = Physics::OverlapSphere(Vector3(3, 0, 0), 0.5f);
  ASSERT_EQ(around.size(), 1u);
  EXPECT_EQ(around[0]->Name(), "other");
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(3, 0, 0), 0.5f, Physics::AllLayers, QueryTriggerInteraction::UseGlobal,
                                     other->transform()).empty());
}

TEST_F(PhysicsTest, MeshAndRoundShapes) {
  // A road mesh, and a ball, a capsule and a convex can dropped on it.
  GameObject* road = GameObject::Create("road");
  road->AddComponent<MeshCollider>()->SetSharedMesh(Primitives::Plane(20, 20, 2));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(2, 5, 3), Vector3::Down(), hit));
  EXPECT_EQ(hit.collider->Name(), "road");
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
  // Only the size of the normal's y is checked, so either facing of the mesh passes.
  EXPECT_NEAR(std::abs(hit.normal.y), 1.0f, 1e-4f);

  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition(Vector3(0, 2, 0));
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  GameObject* pill = GameObject::Create("pill");
  pill->transform()->SetPosition(Vector3(4, 3, 0));
  // Direction 0 lays the capsule along x, which is why it rests at its radius of 0.5 and its
  // bounds are 2 wide in x.
  pill->AddComponent<CapsuleCollider>()->SetDirection(0);
  GameObject* can = GameObject::Create("can");
  can->transform()->SetPosition(Vector3(-4, 3, 0));
  auto* canShape = can->AddComponent<MeshCollider>();
  canShape->SetSharedMesh(Primitives::Cylinder(0.5f, 2.0f, 12));
  // The can becomes convex before it gets its Rigidbody below. The road has no body and stays an
  // ordinary mesh.
  canShape->SetConvex(true);
  std::vector<Rigidbody*> bodies;
  for (GameObject* go : {ball, pill, can}) bodies.push_back(go->AddComponent<Rigidbody>());
  // Heights are read only once all three bodies sleep, and the assert ends the test if they never
  // settle.
  ASSERT_TRUE(engine_.StepUntil([&] {
    return std::all_of(bodies.begin(), bodies.end(), [](Rigidbody* rb) { return rb->IsSleeping(); });
  }, 600));
  EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(pill->transform()->Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(pill->GetComponent<Collider>()->Bounds().Size().x, 2.0f, 0.03f);
  EXPECT_NEAR(can->transform()->Position().y, 1.0f, 0.05f);  // standing on its end
}

}  // namespace
}  // namespace engine::test
