#pragma once
// Physics: the settings and the queries of the physics world.
//
// The world steps once per fixed step (Time::FixedDeltaTime(): 0.02 s by default,
// the value the game runs with; no steps while the time scale is 0), right after
// the behaviours' FixedUpdate:
//   1. transform writes made since the last step reach physics (SyncTransforms),
//   2. the simulation advances one step,
//   3. the new poses of dynamic bodies are written to their transforms,
//   4. contact and trigger callbacks run.
// The world is made on first use after Engine::Init and dropped at shut-down.
//
// Callbacks go to every live (active and enabled) component of the receiver's
// object: the object of the body a collider belongs to, or the collider's own
// object when it has none. Each call is guarded: an exception is logged and the
// other calls still happen. Per step, collisions come before triggers; within each,
// Enter and Stay in contact order, then Exit.
//  - Collisions (Component::OnCollisionEnter/Stay/Exit, see Collision.h): two solid
//    colliders of which at least one belongs to a dynamic (not kinematic) body.
//    One callback per receiver and other collider: Enter in the step they start to
//    touch, Stay in every later step they touch (none while the bodies sleep),
//    Exit in the first step they no longer do.
//  - Triggers (Component::OnTriggerEnter/Stay/Exit): a trigger and any collider,
//    trigger or not, of which at least one belongs to a body (kinematic counts).
//    One callback per receiver and other collider, so a car with several
//    colliders inside a trigger gets one Enter.
//  - A pair also ends, with its Exit in the next step, when one collider is
//    teleported away, disabled (itself, its object or its body's object) or
//    switched between trigger and solid, or when its layer or an IgnoreCollision
//    stops the pair. The Exit names the other collider even when it is disabled
//    now. A destroyed collider or body ends its pairs without Exit on either side:
//    nothing is ever called with a destroyed object (a Ref<T> of it tests false).
//
// Queries see the transforms as they are now (pending writes are synced first).
// They skip colliders whose object's layer is not in layerMask, triggers (unless
// asked, see QueryTriggerInteraction), disabled colliders, shapes that the ray or
// the cast shape overlaps where it starts, and, when `exclude` is given, colliders
// on that transform or below it (a car's look-ahead cast passes its own root).

#include <limits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Transform;

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = -1;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Default (0, -9.81, 0).
  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);
  // Whether queries with QueryTriggerInteraction::UseGlobal see triggers (default false).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // The nearest collider along the ray within maxDistance. On a miss, hit is reset.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                      const Transform* exclude = nullptr);
  // Sweeps a box (half extents, rotation) from center along direction; the first
  // collider it meets within maxDistance. On a miss, hit is reset.
  static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation = Quaternion::Identity(), float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                      const Transform* exclude = nullptr);
  // The colliders touching or inside the box or the sphere, each once.
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = Quaternion::Identity(),
                                           int layerMask = AllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                           const Transform* exclude = nullptr);
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                              const Transform* exclude = nullptr);

  // Stops (or resumes) contacts and trigger reports between two colliders. Kept
  // while both exist, across disabling and enabling.
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* a, const Collider* b);
  // The layer collision matrix: whether colliders on two layers meet at all (all
  // pairs do by default). Layers outside 0..31 are refused with a logged error.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Pushes transform writes made since the last step into physics now; queries
  // and the step do it themselves.
  static void SyncTransforms();
};

}  // namespace engine
