#pragma once
// Engine-internal: the physics world over Bullet and the records behind the
// physics components. Game code uses Physics, Rigidbody, the colliders and joints.
//
// Each enabled Rigidbody, Collider and Joint has a record here. A body is one
// btRigidBody whose shape is its single solid collider's shape, a compound of its
// solid colliders, or empty; static colliders and all triggers have their own
// btCollisionObject (triggers attached to a body follow it before each step).
// Records of disabled or destroyed components are kept until no pending callback
// can name them any more, so a callback may disable or destroy anything.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class GameObject;
class Joint;
class Rigidbody;
class Transform;

namespace detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
// The transform's world pose without scale.
btTransform PoseOf(const Transform& t);

struct PhysicsBody;
struct PhysicsCollider;

// What the user pointer of each btCollisionObject points at.
struct PhysicsObject {
  PhysicsBody* body = nullptr;          // the body it is, or the body a trigger follows; null: static
  PhysicsCollider* collider = nullptr;  // its only collider; null for a compound or empty body
  bool trigger = false;
  std::uint32_t layers = 0;             // the layers of its colliders, one bit each
  std::uint32_t collidesWith = 0;       // the layers those meet
};

struct PhysicsCollider {
  Ref<Collider> ref;                    // tests false once the component is destroyed
  Collider* component = nullptr;        // valid while the record is in use
  int id = 0;                           // the component's instance id
  std::unique_ptr<btCollisionShape> shape;  // user pointer: this record
  PhysicsBody* body = nullptr;          // the body it belongs to
  btTransform local = btTransform::getIdentity();  // pose in the body transform's frame, or in the world
  Vector3 scale;                        // the lossy scale the shape was built with
  std::unique_ptr<btCollisionObject> object;  // own object: static colliders and triggers
  PhysicsObject info;
  int layer = 0;
  bool trigger = false;
  bool dirty = true;                    // shape or attachment to rebuild at the next sync
};

struct PhysicsJoint;

struct PhysicsBody {
  Ref<Rigidbody> ref;
  Rigidbody* component = nullptr;
  int id = 0;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<PhysicsCollider*> solids;  // in compound child order
  std::vector<PhysicsCollider*> triggers;
  std::vector<PhysicsJoint*> joints;     // joints built on this body
  // The simulated frame (centre of mass, principal axes) in the transform's frame.
  btTransform massFrame = btTransform::getIdentity();
  Vector3 centerOfMass;                  // computed from the colliders
  Vector3 inertia{1.0f, 1.0f, 1.0f};
  Quaternion inertiaRotation = Quaternion::Identity();
  btVector3 appliedInertia{1, 1, 1};     // what Bullet was given (custom or computed)
  PhysicsObject info;
  bool kinematic = false;
  bool shapeDirty = true;
  bool inWorld = false;
  int depth = 0;                         // ancestors of the transform
  // Kinematic moves asked for the next step, in the transform's frame.
  bool movePosition = false;
  bool moveRotation = false;
  btVector3 moveTargetPosition{0, 0, 0};
  btQuaternion moveTargetRotation = btQuaternion::getIdentity();
  bool movedThisStep = false;
  btVector3 pendingAngularAcceleration{0, 0, 0};
  btVector3 preVelocity{0, 0, 0};        // linear velocity before the step
  // Transform poses after the last two steps, for interpolation.
  btTransform pose = btTransform::getIdentity();
  btTransform previousPose = btTransform::getIdentity();
  // Where the triggers that follow the body were last placed for queries; they are
  // placed again only once the body has moved (or its triggers changed).
  btTransform triggerPose = btTransform::getIdentity();
  bool triggersPlaced = false;
};

struct PhysicsJoint {
  Ref<Joint> ref;
  Joint* component = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  PhysicsBody* a = nullptr;              // the bodies it is built on
  PhysicsBody* b = nullptr;
  btTransform massFrameA = btTransform::getIdentity();  // their mass frames when built
  btTransform massFrameB = btTransform::getIdentity();
  // The joint's frame in each body transform's frame (in the world for no body b),
  // taken from the poses when the joint is first built after being placed.
  bool framesSet = false;
  btTransform frameA = btTransform::getIdentity();
  btTransform frameB = btTransform::getIdentity();
  bool dirty = true;                      // to build again before the next step
  bool broken = false;
};

// One contact point as gathered after a step, seen from the receiver.
struct GatheredContact {
  btVector3 point, normal;
  float separation = 0.0f;
  float impulse = 0.0f;
  PhysicsCollider* self = nullptr;
  PhysicsCollider* other = nullptr;
};

// A receiver touching another collider in one step.
struct ContactPair {
  std::uint64_t key = 0;
  PhysicsBody* body = nullptr;           // the receiver: a body, or
  PhysicsCollider* collider = nullptr;   // a collider without one
  PhysicsCollider* other = nullptr;
  PhysicsBody* otherBody = nullptr;      // the other collider's body then
  std::vector<GatheredContact> contacts;
  btVector3 impulse{0, 0, 0};
  btVector3 relativeVelocity{0, 0, 0};
  bool asleep = false;                   // no side is awake: no Stay
};

// Pairs of one kind in one step, reusing their storage from step to step.
class ContactSet {
 public:
  ContactPair& Find(std::uint64_t key, bool& created);
  const ContactPair* Get(std::uint64_t key) const;
  std::size_t Size() const { return count_; }
  ContactPair& operator[](std::size_t i) { return pairs_[i]; }
  const ContactPair& operator[](std::size_t i) const { return pairs_[i]; }
  void Clear();

 private:
  std::vector<ContactPair> pairs_;
  std::size_t count_ = 0;
  std::unordered_map<std::uint64_t, std::size_t> index_;
};

}  // namespace detail

class PhysicsWorld {
 public:
  // The world, made on first use once the engine runs; null before Engine::Init.
  static PhysicsWorld* Get();
  // The world if it exists; never makes one.
  static PhysicsWorld* Existing();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Components entering and leaving the world.
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);

  // Rigidbody settings that Bullet holds (gravity, drag, constraints, sleeping).
  void ApplySettings(detail::PhysicsBody& body);
  void SetKinematic(detail::PhysicsBody& body, bool kinematic);
  // The transform pose of the body as simulated.
  btTransform BodyPose(const detail::PhysicsBody& body) const;
  Bounds ColliderBounds(const detail::PhysicsCollider& collider) const;

  // Pushes transform writes, new or changed colliders and joints into Bullet.
  void Sync();
  // One fixed step: sync, simulate, write poses back, run the callbacks.
  void Step(float dt);
  // Shows interpolated bodies between steps (before the frame's Update).
  void Interpolate();

  Vector3 Gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
  // Drops the ignored pairs of a collider that is being destroyed.
  void ForgetCollider(int id);
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;

  struct QueryFilter {
    int layerMask = -1;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    const Transform* exclude = nullptr;
  };
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& filter,
               RaycastHit& hit);
  bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
               const Vector3& direction, float maxDistance, const QueryFilter& filter, RaycastHit& hit);
  std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter);

  // Whether two objects may meet at all (bodies, layers, ignored pairs).
  bool MayMeet(const detail::PhysicsObject& a, const detail::PhysicsObject& b) const;
  // Whether two colliders' shapes may touch (layers, ignored pairs).
  bool ShapesMayMeet(const detail::PhysicsCollider& a, const detail::PhysicsCollider& b) const;
  // Whether a query with this filter sees the collider.
  bool Accepts(const detail::PhysicsCollider& collider, const QueryFilter& filter) const;

  // Shared by the shape builders: a box whose rounded edges stay inside it.
  static std::unique_ptr<btCollisionShape> MakeBox(const btVector3& halfExtents);

 private:
  using Body = detail::PhysicsBody;
  using Col = detail::PhysicsCollider;
  using JointRec = detail::PhysicsJoint;

  void Teardown();
  void SyncBodies();
  // The collider's place relative to the body and its scale are unchanged since the
  // last sync: it moved, if at all, with the body.
  static bool MovesOnlyWithBody(const Transform& collider, const Body& body);
  void SyncColliders();
  void SyncJoints();
  void WakeAround(const btCollisionObject& o);
  void Detach(Col& c);
  void Attach(Col& c, Body* body);
  void RebuildBody(Body& b);
  void ReAdd(Body& b);
  void ReAdd(Col& c);
  void RefilterAll();
  void Teleport(Body& b, const btTransform& pose);
  void BuildJoint(JointRec& j, Body* a, Body* b);
  void DropJoint(JointRec& j);
  void SetBreakingThreshold(JointRec& j);
  void SortBodies();
  void WritePose(Body& b, const btTransform& pose, bool colliders);
  void WriteBack();
  void CheckBrokenJoints();
  void GatherContacts();
  void Dispatch();
  void FreeRetired();
  Body* ResolveBody(const Collider& c) const;
  btTransform ColliderWorldPose(const Col& c) const;
  std::uint32_t Row(int layer) const { return matrix_[static_cast<std::size_t>(layer)]; }
  void ApplyDamping(Body& b);

  // Bullet (order matters: the world goes first).
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  btEmptyShape emptyShape_;

  std::vector<std::unique_ptr<Body>> bodies_;
  std::vector<std::unique_ptr<Col>> colliders_;
  std::vector<std::unique_ptr<JointRec>> joints_;
  std::vector<Body*> bodyOrder_;  // parents before children
  bool bodyOrderDirty_ = true;
  // Records taken out of the world, with the step count at the time.
  struct Retired {
    long long step;
    std::unique_ptr<Body> body;
    std::unique_ptr<Col> collider;
    std::unique_ptr<JointRec> joint;
  };
  std::vector<Retired> retired_;
  long long stepCount_ = 0;

  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers_ = false;
  std::uint32_t matrix_[LayerMask::LayerCount];
  std::unordered_set<std::uint64_t> ignoredPairs_;
  float dampingStep_ = 0.0f;
  bool syncing_ = false;
  std::vector<std::unique_ptr<btCollisionShape>> replacedShapes_;  // during a sync
  std::vector<char> gameMoved_;  // scratch of Interpolate

  detail::ContactSet collisions_[2];
  detail::ContactSet triggers_[2];
  int current_ = 0;  // index of this step's sets
  Collision collision_;  // what the collision callbacks receive, reused
};

}  // namespace engine
