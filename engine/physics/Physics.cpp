/*
 * Static front for the physics world, holding no state of its own. Each public call fetches the
 * world through PhysicsWorld::Get and hands the work over, with layer mask, trigger choice and
 * excluded transform bundled into one filter for the queries. When there is no world, setters do
 * nothing and queries report no hit or an empty list. Bad layers and unusable collider pairs are
 * stopped here before they reach the world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool ValidLayer(int layer) {
  if (layer >= 0 && layer < LayerMask::LayerCount) return true;
  Debug::LogError(Str("Physics: no layer ", layer, " (layers are 0 to ", LayerMask::LayerCount - 1, ")"));
  return false;
}

}  // namespace

Vector3 Physics::Gravity() {
  // Without a world this returns the default gravity, so callers get a usable vector either way.
  PhysicsWorld* world = PhysicsWorld::Get();
  return world ? world->Gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
  PhysicsWorld* world = PhysicsWorld::Get();
  return world && world->QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->SetQueriesHitTriggers(hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers, const Transform* exclude) {
  // Resetting before the world is fetched means a caller's old hit is cleared even when there is
  // no world to ask.
  hit = RaycastHit{};
  PhysicsWorld* world = PhysicsWorld::Get();
  return world && world->Raycast(origin, direction, maxDistance, {layerMask, triggers, exclude}, hit);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers, const Transform* exclude) {
  hit = RaycastHit{};
  PhysicsWorld* world = PhysicsWorld::Get();
  // The world takes orientation ahead of direction, the reverse of this method's parameter order.
  return world &&
         world->BoxCast(center, halfExtents, orientation, direction, maxDistance, {layerMask, triggers, exclude}, hit);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers, const Transform* exclude) {
  PhysicsWorld* world = PhysicsWorld::Get();
  if (!world) return {};
  auto box = PhysicsWorld::MakeBox(detail::ToBt(halfExtents));
  return world->Overlap(*box, detail::ToBt(center, orientation.Normalized()), {layerMask, triggers, exclude});
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers, const Transform* exclude) {
  PhysicsWorld* world = PhysicsWorld::Get();
  // Written as !(radius >= 0) so that NaN is refused along with negative values; radius < 0 would
  // let NaN through. Zero passes and is raised to 0.0001 below, which makes it a near-point test.
  if (!world || !(radius >= 0)) return {};
  btSphereShape sphere(std::max(radius, 1e-4f));
  return world->Overlap(sphere, btTransform(btQuaternion::getIdentity(), detail::ToBt(position)),
                        {layerMask, triggers, exclude});
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a == b) {
    Debug::LogError("Physics.IgnoreCollision needs two different colliders");
    return;
  }
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->IgnoreCollision(*a, *b, ignore);
}

// A null collider gives false without a logged error, unlike IgnoreCollision.
bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
  PhysicsWorld* world = PhysicsWorld::Get();
  return world && a && b && world->GetIgnoreCollision(*a, *b);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // Evaluation stops at the first bad layer, so (40, -1) logs one error, for 40, and leaves the
  // matrix untouched.
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // A layer outside the range is logged and answered with false, the same result as a pair that is
  // not ignored.
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
  PhysicsWorld* world = PhysicsWorld::Get();
  return world && world->GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->Sync();
}

}  // namespace engine
