/*
 * Keeps a Bullet dynamics world in step with the engine's components and Transforms, and carries
 * poses, contacts and query hits back to them. Adding a component makes a record; Sync turns new
 * records and changed Transforms into Bullet objects, and it runs before each step and each query.
 * A step then simulates, writes the poses back, gathers contacts into one of two alternating sets
 * and calls the component hooks by comparing the two. Bullet places a body by its mass frame, not
 * by its Transform, so poses are converted with massFrame on the way in and out. Records of
 * removed bodies and colliders are kept for a while, because contact pairs refer to them by raw
 * pointer.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using detail::ContactPair;
using detail::FromBt;
using detail::GatheredContact;
using detail::PhysicsBody;
using detail::PhysicsCollider;
using detail::PhysicsJoint;
using detail::PhysicsObject;
using detail::PoseOf;
using detail::ToBt;

namespace {

// Created by the first successful Get() and reset by the shutdown hook registered there. Its
// destructor runs Teardown, which cuts the components loose from their records.
std::unique_ptr<PhysicsWorld> g_world;

// Solid colliders this close count as touching.
constexpr float kContactOffset = 0.01f;
// Bullet multiplies the two frictions: two colliders meet with friction 0.6.
constexpr float kFriction = 0.7745967f;
// How far a query with an endless distance looks.
constexpr float kQueryReach = 1.0e4f;

// Packs two ids in order, receiver in the high half. The cast through uint32 keeps a negative id
// from spreading its sign bits over the other half: (1, -1) gives 0x00000001FFFFFFFF.
std::uint64_t PairKey(int receiver, int other) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(receiver)) << 32) | static_cast<std::uint32_t>(other);
}
// The smaller id goes in the high half, so (7, 3) and (3, 7) give the same key and an ignored pair
// is stored once.
std::uint64_t UnorderedKey(int a, int b) { return a < b ? PairKey(a, b) : PairKey(b, a); }

// The user pointer is set in AddBody for bodies and in Attach for colliders with an object of
// their own. An object without one, such as the probe in Overlap, gives null, and callers must
// skip it.
const PhysicsObject* InfoOf(const btCollisionObject* o) {
  return o ? static_cast<const PhysicsObject*>(o->getUserPointer()) : nullptr;
}

// The collider of an object that a contact or a hit names (child index for compounds).
PhysicsCollider* ColliderOf(const PhysicsObject& info, int child) {
  // Set when the object stands for exactly one collider: a static one, a trigger, or a body whose
  // only solid is used without a compound.
  if (info.collider) return info.collider;
  PhysicsBody* b = info.body;
  // RebuildBody adds the compound's children in the order of solids, so a child index is also an
  // index into solids. The range test also turns away the -1 that the query callbacks pass when
  // Bullet gives no shape info.
  if (b && b->compound && child >= 0 && child < static_cast<int>(b->solids.size())) {
    return b->solids[static_cast<std::size_t>(child)];
  }
  return nullptr;
}

// True only for what the solver can push. Static colliders, triggers and kinematic bodies all give
// false.
bool Moves(const PhysicsObject& o) { return o.body && !o.trigger && !o.body->kinematic; }
// An object without a body never counts as awake, and a kinematic body always does, so a contact
// between a sleeping body and a static floor is asleep.
bool Awake(const PhysicsObject& o) { return o.body && (o.body->kinematic || o.body->rb->isActive()); }
// The velocity Step stored before simulating, or zero for an object without a body.
btVector3 PreVelocity(const PhysicsObject& o) { return o.body ? o.body->preVelocity : btVector3(0, 0, 0); }

// Compares the origin and each basis row by squared length against 1e-6 squared, so rounding noise
// from composing transforms does not cause shapes and joints to be rebuilt.
bool SameTransform(const btTransform& a, const btTransform& b) {
  constexpr float eps = 1e-6f;
  if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
  const btMatrix3x3& ma = a.getBasis();
  const btMatrix3x3& mb = b.getBasis();
  for (int i = 0; i < 3; ++i) {
    if ((ma[i] - mb[i]).length2() > eps * eps) return false;
  }
  return true;
}

// Number of ancestors, 0 for a root. SortBodies uses it to handle parents before their children.
int Depth(const Transform* t) {
  int depth = 0;
  for (const Transform* p = t->Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

// Gives RebuildBody the weights for sharing a body's mass among its colliders. Shapes other than
// box, sphere and capsule are weighed by their bounding box.
float Volume(const btCollisionShape& shape) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return 8.0f * h.x() * h.y() * h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      float r = static_cast<const btSphereShape&>(shape).getRadius();
      return 4.0f / 3.0f * Mathf::PI() * r * r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(shape);
      float r = c.getRadius();
      // A cylinder plus the two caps, which together make one sphere. Radius 0.5 and half height
      // 0.5 give about 0.785 + 0.524 = 1.309.
      return Mathf::PI() * r * r * (2.0f * c.getHalfHeight()) + 4.0f / 3.0f * Mathf::PI() * r * r * r;
    }
    default: {
      btVector3 lo, hi;
      shape.getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 size = hi - lo;
      return size.x() * size.y() * size.z();
    }
  }
}

// Bullet calls this for pairs of child shapes when compounds meet. The object test only knows the
// union of a compound's layers, so layers and ignored pairs of single colliders have to be checked
// here. A shape without a collider record is let through.
bool ChildShapesMayMeet(const btCollisionShape* a, const btCollisionShape* b) {
  const PhysicsWorld* world = PhysicsWorld::Existing();
  auto* ca = static_cast<const PhysicsCollider*>(a->getUserPointer());
  auto* cb = static_cast<const PhysicsCollider*>(b->getUserPointer());
  return !world || !ca || !cb || world->ShapesMayMeet(*ca, *cb);
}

// Replaces Bullet's own group and mask test for object pairs. Bullet asks it when a pair forms, so
// a change to what MayMeet reads takes effect on standing pairs only after the objects are added
// again.
class OverlapFilter : public btOverlapFilterCallback {
 public:
  explicit OverlapFilter(const PhysicsWorld& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsObject* a = InfoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsObject* b = InfoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    return a && b && world_.MayMeet(*a, *b);
  }

 private:
  const PhysicsWorld& world_;
};

// Query callbacks: the broadphase test looks at the object, the hit at the collider.
bool ObjectPasses(const PhysicsWorld& world, const btBroadphaseProxy* proxy, const PhysicsWorld::QueryFilter& filter) {
  const PhysicsObject* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!info) return false;
  if (info->collider) return world.Accepts(*info->collider, filter);
  // A compound has no single collider to test, so it passes if any of its layers is wanted. The
  // exact test then follows for the child that was hit.
  return (info->layers & static_cast<std::uint32_t>(filter.layerMask)) != 0;
}

// Keeps the nearest hit whose collider the filter accepts. A refused hit returns the fraction
// unchanged, so the ray is not shortened and can still find something behind it.
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(const PhysicsWorld& world, const PhysicsWorld::QueryFilter& filter) : world(world), filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectPasses(world, proxy, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const PhysicsObject* info = InfoOf(r.m_collisionObject);
    // For a compound Bullet reports the child's index in m_triangleIndex; that index picks the
    // collider out of the body's solids.
    PhysicsCollider* c = info ? ColliderOf(*info, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1) : nullptr;
    if (!c || !world.Accepts(*c, filter) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = c;
    // Some shapes report the normal in the object's own space, so it must be turned into world
    // space before use.
    normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  const PhysicsWorld& world;
  const PhysicsWorld::QueryFilter& filter;
  PhysicsCollider* best = nullptr;
  btVector3 normal{0, 0, 0};
};

// The counterpart of RayCallback for a swept box. It also keeps the contact point, which cannot be
// worked out from the travelled distance because any part of the box may touch first.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const PhysicsWorld& world, const PhysicsWorld::QueryFilter& filter) : world(world), filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectPasses(world, proxy, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const PhysicsObject* info = InfoOf(r.m_hitCollisionObject);
    PhysicsCollider* c = info ? ColliderOf(*info, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1) : nullptr;
    // A hit at the very start is a shape the box already overlaps.
    if (!c || r.m_hitFraction <= 0 || r.m_hitFraction >= m_closestHitFraction || !world.Accepts(*c, filter)) {
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    best = c;
    point = r.m_hitPointLocal;  // world space for sweeps
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  const PhysicsWorld& world;
  const PhysicsWorld::QueryFilter& filter;
  PhysicsCollider* best = nullptr;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
};

// Collects the component of each accepted collider that the probe shape touches. Nothing found
// here ends the search early.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const PhysicsWorld& world, const PhysicsWorld::QueryFilter& filter, const btCollisionObject& probe)
      : world(world), filter(filter), probe(probe) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectPasses(world, proxy, filter); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // A positive distance is a gap. Bullet also reports points that are merely near, and those are
    // no overlap.
    if (cp.getDistance() > 0) return 0;
    // Bullet may pass the probe as either side, so the other side and its child index are chosen
    // together.
    bool probeFirst = w0->getCollisionObject() == &probe;
    const PhysicsObject* info = InfoOf((probeFirst ? w1 : w0)->getCollisionObject());
    PhysicsCollider* c = info ? ColliderOf(*info, probeFirst ? index1 : index0) : nullptr;
    // One collider can yield several contact points, hence the search that keeps each component in
    // the list once.
    if (c && world.Accepts(*c, filter) && std::find(found.begin(), found.end(), c->component) == found.end()) {
      found.push_back(c->component);
    }
    return 0;
  }
  const PhysicsWorld& world;
  const PhysicsWorld::QueryFilter& filter;
  const btCollisionObject& probe;
  std::vector<Collider*> found;
};

// Wakes the bodies near an object that is about to go or move: nothing may stay
// asleep on a floor that left.
struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    if (auto* rb = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject))) {
      // A sleeping body is not updated by the solver, so without this it would hang in the air
      // after its support has gone. Static and kinematic bodies are left as they are.
      if (!rb->isStaticOrKinematicObject()) rb->activate(true);
    }
    // Returning true lets the broadphase go on to the next object.
    return true;
  }
};

// Calls a hook on every live component of the receiver's object, each guarded.
// Stops when the receiver itself is destroyed by one of the calls.
template <typename F>
void CallHooks(GameObject& go, const Ref<Object>& receiver, F&& call) {
  // Walked by index with the size read again on each turn, since a hook may change the object's
  // components while the loop runs.
  const auto& components = go.Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->IsActiveAndEnabled()) continue;
    try {
      call(*c);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
    // Tested before the component list is touched again, because the list may have gone with the
    // receiver.
    if (!receiver) return;
  }
}

}  // namespace

namespace detail {

// Takes position and rotation only. Bullet's transforms are rigid, so scale goes into the shapes
// instead, through BuildShape.
btTransform PoseOf(const Transform& t) { return ToBt(t.Position(), t.Rotation()); }

// Returns the pair for the key, making an empty one if needed. Only the first count_ entries of
// pairs_ are in use; the rest are left over from earlier steps and are reset field by field before
// reuse.
ContactPair& ContactSet::Find(std::uint64_t key, bool& created) {
  auto it = index_.find(key);
  if (it != index_.end()) {
    created = false;
    return pairs_[it->second];
  }
  created = true;
  if (count_ == pairs_.size()) pairs_.emplace_back();
  ContactPair& p = pairs_[count_];
  p.key = key;
  p.body = nullptr;
  p.collider = nullptr;
  p.other = nullptr;
  p.otherBody = nullptr;
  p.contacts.clear();
  p.impulse.setZero();
  p.relativeVelocity.setZero();
  p.asleep = false;
  index_.emplace(key, count_++);
  return p;
}

// Returns null if the key has no pair; Dispatch uses that to tell new and ended contacts from
// continuing ones.
const ContactPair* ContactSet::Get(std::uint64_t key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &pairs_[it->second];
}

// Leaves pairs_ filled, so its entries can be used again in a later step without allocating them
// anew.
void ContactSet::Clear() {
  count_ = 0;
  index_.clear();
}

}  // namespace detail

// ---- the world ----

PhysicsWorld* PhysicsWorld::Get() {
  if (!g_world) {
    // Before the engine is initialized there is nowhere to register the hooks, so callers must be
    // ready for null.
    if (!Engine::IsInitialized()) return nullptr;
    g_world = std::make_unique<PhysicsWorld>();
    Engine::AddFrameHook(FramePhase::FixedStep, [] {
      // The hook tests g_world because the shutdown hook may already have reset it.
      if (g_world) g_world->Step(Time::FixedDeltaTime());
    });
    Engine::AddFrameHook(FramePhase::Update, [] {
      if (g_world) g_world->Interpolate();
    }, -1000);
    Engine::AddShutdownHook([] { g_world.reset(); });
  }
  return g_world.get();
}

// Unlike Get() this never creates the world, so a caller that only wants to look does not start
// physics.
PhysicsWorld* PhysicsWorld::Existing() { return g_world.get(); }

PhysicsWorld::PhysicsWorld() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  // Bullet keeps plain pointers to these parts. The unique_ptr members own them, and they must
  // outlive the world.
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  filter_ = std::make_unique<OverlapFilter>(*this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Static colliders only move when we move them (and then update their bounds).
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(ToBt(gravity_));
  // A set bit means the two layers meet, so at the start every layer meets every other and itself.
  std::fill(std::begin(matrix_), std::end(matrix_), 0xFFFFFFFFu);
  // This is a global of Bullet, not a member of the world, so Teardown has to clear it again.
  gCompoundChildShapePairCallback = &ChildShapesMayMeet;
}

PhysicsWorld::~PhysicsWorld() { Teardown(); }

// Constraints go first because they refer to bodies, and each object leaves the Bullet world
// before its record is freed. Every component still attached gets a null rec_, so that a later
// Remove call on it returns at once instead of reaching freed memory.
void PhysicsWorld::Teardown() {
  for (auto& j : joints_) {
    DropJoint(*j);
    if (j->component) j->component->rec_ = nullptr;
  }
  for (auto& c : colliders_) {
    if (c->object) world_->removeCollisionObject(c->object.get());
    if (c->component) c->component->rec_ = nullptr;
  }
  for (auto& b : bodies_) {
    if (b->inWorld) world_->removeRigidBody(b->rb.get());
    if (b->component) b->component->rec_ = nullptr;
  }
  joints_.clear();
  colliders_.clear();
  bodies_.clear();
  bodyOrder_.clear();
  retired_.clear();
  gCompoundChildShapePairCallback = nullptr;
}

// ---- components entering and leaving ----

void PhysicsWorld::AddBody(Rigidbody& component) {
  // Adding a component that already has a record does nothing, so repeated calls do no harm.
  if (component.rec_) return;
  for (Rigidbody* other : component.GetComponents<Rigidbody>()) {
    if (other != &component && other->rec_) {
      Debug::LogError(Str("'", component.Name(), "' already has a Rigidbody: the second one does nothing"));
      // rec_ stays null for the second component, and RemoveBody on it will return without effect.
      return;
    }
  }
  auto b = std::make_unique<Body>();
  b->ref = &component;
  b->component = &component;
  b->id = component.GetInstanceID();
  b->kinematic = component.isKinematic_;
  // Built with an empty shape and unit inertia as a start. RebuildBody fills in the real shape and
  // mass and is also what first puts the body into the Bullet world.
  btRigidBody::btRigidBodyConstructionInfo info(component.mass_, nullptr, &emptyShape_, btVector3(1, 1, 1));
  info.m_friction = kFriction;
  info.m_restitution = 0.0f;
  b->rb = std::make_unique<btRigidBody>(info);
  b->info.body = b.get();
  b->rb->setUserPointer(&b->info);
  // Without this flag Bullet would write the world's gravity over the one ApplySettings gives each
  // body, for instance whenever the body is added again.
  b->rb->setFlags(b->rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  Transform* t = component.transform();
  b->pose = b->previousPose = PoseOf(*t);
  b->rb->setCenterOfMassTransform(b->pose);
  b->depth = Depth(t);
  // Picks up velocities held by the component, including those RemoveBody saved there. A kinematic
  // body gets its velocity from its moves instead.
  if (!b->kinematic) {
    b->rb->setLinearVelocity(ToBt(component.velocity_));
    b->rb->setAngularVelocity(ToBt(component.angularVelocity_));
  }
  component.rec_ = b.get();
  ApplySettings(*b);
  // Colliders below it may now belong to it.
  for (auto& c : colliders_) {
    if (c->component->transform()->IsChildOf(t)) c->dirty = true;
  }
  bodies_.push_back(std::move(b));
  bodyOrderDirty_ = true;
}

// Undoes AddBody and releases all that hangs on the body: joints and colliders stay registered and
// are marked dirty, so the next Sync finds them a new place.
void PhysicsWorld::RemoveBody(Rigidbody& component) {
  Body* b = component.rec_;
  if (!b) return;
  if (!b->kinematic) {
    component.velocity_ = FromBt(b->rb->getLinearVelocity());
    component.angularVelocity_ = FromBt(b->rb->getAngularVelocity());
  }
  while (!b->joints.empty()) {
    // DropJoint takes the joint off this list as well, which is what ends the loop. The pointer is
    // copied first because the list entry vanishes during the call.
    PhysicsJoint* j = b->joints.back();
    DropJoint(*j);
    j->dirty = true;
  }
  if (b->inWorld) {
    // Waking must come before the removal: WakeAround needs the broadphase handle, which Bullet
    // clears when the object is taken out.
    WakeAround(*b->rb);
    world_->removeRigidBody(b->rb.get());
  }
  // Cleared before the colliders are detached, because Detach wakes the surroundings of any body
  // still marked as in the world.
  b->inWorld = false;
  // Its colliders go back to whatever body (or none) is above them.
  while (!b->solids.empty()) {
    Col* c = b->solids.back();
    Detach(*c);
    c->dirty = true;
  }
  while (!b->triggers.empty()) {
    Col* c = b->triggers.back();
    Detach(*c);
    c->dirty = true;
  }
  component.rec_ = nullptr;
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [b](auto& p) { return p.get() == b; });
  // Kept alive instead of freed, since last step's contact pairs hold raw pointers to it and
  // Dispatch may still send their exit calls.
  retired_.push_back({stepCount_, std::move(*it), nullptr, nullptr});
  bodies_.erase(it);
  bodyOrderDirty_ = true;
}

// Only makes a dirty record. Shape, owning body and Bullet object follow in SyncColliders, so
// several settings can change before anything is built.
void PhysicsWorld::AddCollider(Collider& component) {
  if (component.rec_) return;
  auto c = std::make_unique<Col>();
  c->ref = &component;
  c->component = &component;
  c->id = component.GetInstanceID();
  c->dirty = true;
  component.rec_ = c.get();
  colliders_.push_back(std::move(c));
}

void PhysicsWorld::RemoveCollider(Collider& component) {
  Col* c = component.rec_;
  if (!c) return;
  Detach(*c);
  component.rec_ = nullptr;
  auto it = std::find_if(colliders_.begin(), colliders_.end(), [c](auto& p) { return p.get() == c; });
  // The record owns the shape, which the body's compound can still point to until the next Sync
  // rebuilds it. FreeRetired runs later in the step than that Sync.
  retired_.push_back({stepCount_, nullptr, std::move(*it), nullptr});
  colliders_.erase(it);
}

// The constraint itself is built by SyncJoints, once the bodies it needs are in the world.
void PhysicsWorld::AddJoint(Joint& component) {
  if (component.rec_) return;
  auto j = std::make_unique<JointRec>();
  j->ref = &component;
  j->component = &component;
  component.rec_ = j.get();
  joints_.push_back(std::move(j));
}

void PhysicsWorld::RemoveJoint(Joint& component) {
  JointRec* j = component.rec_;
  if (!j) return;
  DropJoint(*j);
  component.rec_ = nullptr;
  // Can be freed at once, unlike bodies and colliders: contact pairs do not refer to joints, and
  // DropJoint has taken it off both bodies' lists.
  std::erase_if(joints_, [j](auto& p) { return p.get() == j; });
}

void PhysicsWorld::WakeAround(const btCollisionObject& o) {
  // No broadphase handle means that the object is not in the world, so there is nothing resting on
  // it.
  if (!o.getBroadphaseHandle()) return;
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  // Widens the box by 0.05 on every side, so that bodies lying on the object with a small gap are
  // woken too.
  btVector3 margin(0.05f, 0.05f, 0.05f);
  WakeCallback wake;
  broadphase_->aabbTest(lo - margin, hi + margin, wake);
}

// Takes a collider out of the world and off its body but keeps the record and its shape. The body
// is only marked, and its compound stays as it is until RebuildBody runs.
void PhysicsWorld::Detach(Col& c) {
  if (c.object) {
    WakeAround(*c.object);
    world_->removeCollisionObject(c.object.get());
    c.object.reset();
  }
  if (Body* b = c.body) {
    if (b->inWorld && !c.object) WakeAround(*b->rb);
    std::erase(b->solids, &c);
    std::erase(b->triggers, &c);
    b->shapeDirty = true;
    b->triggersPlaced = false;
    c.body = nullptr;
  }
}

// A solid collider with a body becomes part of that body's shape and gets no Bullet object. Static
// colliders and all triggers get an object of their own.
void PhysicsWorld::Attach(Col& c, Body* body) {
  c.body = body;
  // The layer is used as a shift count here, so it has to be in range; SyncColliders clamps it.
  c.info = PhysicsObject{body, &c, c.trigger, 1u << c.layer, Row(c.layer)};
  if (body && !c.trigger) {
    body->solids.push_back(&c);
    body->shapeDirty = true;
    return;
  }
  c.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *c.object;
  o.setCollisionShape(c.shape.get());
  o.setUserPointer(&c.info);
  o.setFriction(kFriction);
  o.setRestitution(0.0f);
  int flags = o.getCollisionFlags();
  // Lets Bullet find the overlap without the solver pushing anything apart.
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  o.setCollisionFlags(flags);
  // Triggers are tested every step, also against sleeping bodies.
  o.forceActivationState(c.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  // local is relative to the body's Transform pose if there is a body and is the world pose itself
  // if there is none.
  o.setWorldTransform(body ? BodyPose(*body) * c.local : c.local);
  world_->addCollisionObject(&o);
  if (body) {
    body->triggers.push_back(&c);
    body->triggersPlaced = false;
  }
}

// ---- settings ----

void PhysicsWorld::ApplyDamping(Body& b) {
  // Bullet scales velocities by (1 - d)^dt; we want 1 / (1 + drag dt) per step.
  float dt = dampingStep_ > 0 ? dampingStep_ : Time::FixedDeltaTime();
  auto damping = [dt](float drag) {
    if (drag <= 0 || dt <= 0) return 0.0f;
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With dt 0.02 and drag 1, d is about 0.63, and
    // each step multiplies the velocity by 1 / 1.02, about 0.98. The result depends on dt, so Step
    // calls this again when the step length changes.
    return 1.0f - std::pow(1.0f + dt * drag, -1.0f / dt);
  };
  b.rb->setDamping(damping(b.component->drag_), damping(b.component->angularDrag_));
}

// Copies the component's settings to the Bullet body. It can be repeated at any time, and
// SetKinematic and SetGravity rely on that.
void PhysicsWorld::ApplySettings(Body& b) {
  Rigidbody& r = *b.component;
  btRigidBody& rb = *b.rb;
  rb.setGravity(r.useGravity_ && !b.kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
  ApplyDamping(b);
  int frozen = static_cast<int>(r.constraints_);
  // A set bit freezes an axis: 2, 4, 8 stop movement along x, y, z and 16, 32, 64 stop turning
  // about them. The value 66 gives linear (0, 1, 1) and angular (1, 1, 0).
  auto factor = [frozen](int bit) { return (frozen & bit) ? 0.0f : 1.0f; };
  btVector3 linear(factor(2), factor(4), factor(8));
  btVector3 angular(factor(16), factor(32), factor(64));
  rb.setLinearFactor(linear);
  rb.setAngularFactor(angular);
  if (!b.kinematic) {
    // The factors only act on later forces and impulses, so speed already present on a newly
    // frozen axis has to be removed here.
    rb.setLinearVelocity(rb.getLinearVelocity() * linear);
    rb.setAngularVelocity(rb.getAngularVelocity() * angular);
  }
  // Reads the setting as energy per unit of mass, v * v / 2, and turns it into a speed: 0.005
  // gives 0.1. Negative settings count as 0.
  float threshold = std::sqrt(2.0f * std::max(r.sleepThreshold_, 0.0f));
  rb.setSleepingThresholds(threshold, threshold);
}

void PhysicsWorld::SetKinematic(Body& b, bool kinematic) {
  if (b.kinematic == kinematic) return;
  b.kinematic = kinematic;
  btRigidBody& rb = *b.rb;
  // Out and in again around the switch, because MayMeet depends on kinematic and Bullet asks it
  // only when pairs form.
  if (b.inWorld) world_->removeRigidBody(&rb);
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  if (kinematic) {
    rb.setMassProps(0, btVector3(0, 0, 0));
    // Setting a mass of 0 makes Bullet mark the body as static. That flag has to be cleared again,
    // or the body would not count as kinematic.
    rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // appliedInertia is what RebuildBody last worked out, so the mass comes back without
    // rebuilding the shape.
    rb.setMassProps(b.component->mass_, b.appliedInertia);
  }
  rb.updateInertiaTensor();
  // No velocity from where it was before.
  rb.setInterpolationWorldTransform(rb.getWorldTransform());
  if (b.inWorld) world_->addRigidBody(&rb);
  rb.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  rb.activate(true);
  // A move requested before the switch must not be carried out after it.
  b.movePosition = b.moveRotation = false;
  ApplySettings(b);
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  // AddBody turned world gravity off for the bodies, so the new value has to be handed to each
  // one.
  for (auto& b : bodies_) ApplySettings(*b);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  // Keyed by instance id, not by record, so the choice lasts while a collider is removed and added
  // again.
  std::uint64_t key = UnorderedKey(a.GetInstanceID(), b.GetInstanceID());
  bool changed = ignore ? ignoredPairs_.insert(key).second : ignoredPairs_.erase(key) > 0;
  if (!changed) return;
  for (Collider* c : {&a, &b}) {
    Col* rec = c->rec_;
    if (!rec) continue;
    if (rec->object) {
      // Adding the object again throws away the pairs Bullet already holds and makes it ask the
      // filter anew. A record with neither object nor body is not in the world yet and needs
      // nothing.
      ReAdd(*rec);
    } else if (rec->body) {
      ReAdd(*rec->body);
    }
  }
}

// Drops all ignored pairs with this id. UnorderedKey sorts by size, so the id can be in either
// half of the key.
void PhysicsWorld::ForgetCollider(int id) {
  std::erase_if(ignoredPairs_, [id](std::uint64_t key) {
    return static_cast<int>(key >> 32) == id || static_cast<int>(static_cast<std::uint32_t>(key)) == id;
  });
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return ignoredPairs_.count(UnorderedKey(a.GetInstanceID(), b.GetInstanceID())) > 0;
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // Called for both directions to keep the matrix symmetric; MayMeet and ShapesMayMeet look at one
  // direction only.
  auto set = [&](int row, int bit) {
    auto& r = matrix_[static_cast<std::size_t>(row)];
    r = ignore ? (r & ~(1u << bit)) : (r | (1u << bit));
  };
  set(layer1, layer2);
  set(layer2, layer1);
  for (auto& c : colliders_) c->info.collidesWith = Row(c->layer);
  for (auto& b : bodies_) {
    // A body meets whatever any of its solid colliders meets, so its mask is the union of their
    // rows, as in RebuildBody.
    b->info.collidesWith = 0;
    for (Col* c : b->solids) b->info.collidesWith |= Row(c->layer);
  }
  RefilterAll();
}

// A cleared bit means ignored, hence the negation.
bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const { return !((Row(layer1) >> layer2) & 1u); }

// Removing and adding makes Bullet form the body's pairs from scratch under the current filter. A
// body not yet in the world is skipped, as RebuildBody will add it.
void PhysicsWorld::ReAdd(Body& b) {
  if (!b.inWorld) return;
  world_->removeRigidBody(b.rb.get());
  world_->addRigidBody(b.rb.get());
  if (b.kinematic) b.rb->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::ReAdd(Col& c) {
  if (!c.object) return;
  world_->removeCollisionObject(c.object.get());
  world_->addCollisionObject(c.object.get());
}

void PhysicsWorld::RefilterAll() {
  for (auto& b : bodies_) ReAdd(*b);
  for (auto& c : colliders_) ReAdd(*c);
}

// Decides whether two objects are worth testing at all. For compounds it may say yes too often,
// since it sees the union of their layers; ShapesMayMeet then decides for each child.
bool PhysicsWorld::MayMeet(const PhysicsObject& a, const PhysicsObject& b) const {
  if (a.body && a.body == b.body) return false;
  if (a.trigger || b.trigger) {
    // Two triggers or a trigger and a static collider are of no interest unless a body is
    // involved.
    if (!a.body && !b.body) return false;
  } else if (!Moves(a) && !Moves(b)) {
    // Between solids at least one must be movable by the solver, so kinematic bodies get no
    // contacts with each other or with static colliders.
    return false;
  }
  if (!(a.collidesWith & b.layers)) return false;
  // Ignored pairs name colliders, so they can be tested here only if both objects stand for a
  // single one.
  if (a.collider && b.collider && !ignoredPairs_.empty() &&
      ignoredPairs_.count(UnorderedKey(a.collider->id, b.collider->id))) {
    return false;
  }
  return true;
}

bool PhysicsWorld::ShapesMayMeet(const PhysicsCollider& a, const PhysicsCollider& b) const {
  if (!((Row(a.layer) >> b.layer) & 1u)) return false;
  return ignoredPairs_.empty() || !ignoredPairs_.count(UnorderedKey(a.id, b.id));
}

// The exact test for queries: layer, then trigger setting, then the excluded subtree. UseGlobal
// falls back on queriesHitTriggers_.
bool PhysicsWorld::Accepts(const PhysicsCollider& c, const QueryFilter& filter) const {
  if (!((static_cast<std::uint32_t>(filter.layerMask) >> c.layer) & 1u)) return false;
  bool triggers = filter.triggers == QueryTriggerInteraction::Collide ||
                  (filter.triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
  if (c.trigger && !triggers) return false;
  return !filter.exclude || !c.component->transform()->IsChildOf(filter.exclude);
}

// ---- poses ----

btTransform PhysicsWorld::BodyPose(const Body& b) const {
  // Bullet's transform is pose * massFrame, and this takes the second part off again. For an
  // unrotated body at (0, 5, 0) with its center of mass at (0, 1, 0), Bullet holds (0, 6, 0) and
  // this returns (0, 5, 0).
  return b.rb->getCenterOfMassTransform() * b.massFrame.inverse();
}

btTransform PhysicsWorld::ColliderWorldPose(const Col& c) const {
  const Transform* t = c.component->transform();
  // TransformPoint takes the shape's center through the whole hierarchy; the rotation is taken
  // separately, as the pose must stay rigid.
  return ToBt(t->TransformPoint(c.component->ShapeCenter()), t->Rotation());
}

Bounds PhysicsWorld::ColliderBounds(const Col& c) const {
  Bounds bounds(c.component->transform()->Position(), Vector3::Zero());
  // Without a shape in the world the result is an empty box at the Transform's position.
  if (!c.shape || (!c.object && !c.body)) return bounds;
  btTransform pose = c.object ? c.object->getWorldTransform() : BodyPose(*c.body) * c.local;
  btVector3 lo, hi;
  c.shape->getAabb(pose, lo, hi);
  bounds.SetMinMax(FromBt(lo), FromBt(hi));
  return bounds;
}

// Returns the nearest registered body on the collider's own object or above it, or null for a
// static collider. A Rigidbody without a record is passed over and the search goes on upwards.
PhysicsWorld::Body* PhysicsWorld::ResolveBody(const Collider& c) const {
  for (const Transform* t = c.transform(); t; t = t->Parent()) {
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->rec_) return rb->rec_;
  }
  return nullptr;
}

void PhysicsWorld::Teleport(Body& b, const btTransform& pose) {
  btTransform frame = pose * b.massFrame;
  b.rb->setCenterOfMassTransform(frame);
  // A jump, not a move: a kinematic body gets no velocity from it.
  if (b.kinematic) b.rb->setInterpolationWorldTransform(frame);
  b.rb->activate(true);
  // Both poses are set, so Interpolate does not draw a slide from the old place to the new one.
  b.pose = b.previousPose = pose;
  if (b.inWorld) world_->updateSingleAabb(b.rb.get());
}

// ---- sync ----

void PhysicsWorld::Sync() {
  // Guards against entering again while a Sync is running, for example if component code called
  // from here makes a query.
  if (syncing_) return;
  syncing_ = true;
  // The order matters. Body poses come first, colliders are then placed relative to them and mark
  // shapes for rebuilding, rebuilding settles the mass frames, and joints and triggers depend on
  // those.
  SyncBodies();
  SyncColliders();
  for (auto& b : bodies_) {
    if (b->shapeDirty) RebuildBody(*b);
  }
  SyncJoints();
  // Triggers that follow a body, where queries will look for them: moved only with
  // their body, so a query after a query finds them in place.
  for (auto& b : bodies_) {
    if (b->triggers.empty()) continue;
    btTransform pose = BodyPose(*b);
    if (b->triggersPlaced && pose == b->triggerPose) continue;
    b->triggerPose = pose;
    b->triggersPlaced = true;
    for (Col* c : b->triggers) {
      c->object->setWorldTransform(pose * c->local);
      world_->updateSingleAabb(c->object.get());
    }
  }
  // Reset only now that bodies and colliders have both read the flags; a Transform changed after
  // this point is picked up by the next Sync.
  for (auto& b : bodies_) b->component->transform()->SetHasChanged(false);
  for (auto& c : colliders_) {
    Transform* t = c->component->transform();
    t->SetHasChanged(false);
    t->SetWorldScaleChanged(false);
    // Up to the body: what lies between has been seen where it is now.
    const Transform* bodyTransform = c->body ? c->body->component->transform() : nullptr;
    for (Transform* up = t; up && up != bodyTransform; up = up->Parent()) up->SetLocalChanged(false);
  }
  // Every body marked for rebuilding has its new shape by now, so nothing in the world points to
  // the old ones.
  replacedShapes_.clear();
  syncing_ = false;
}

void PhysicsWorld::SyncBodies() {
  for (auto& b : bodies_) {
    Transform* t = b->component->transform();
    // WritePose clears this flag after physics writes a pose, so a set flag means that somebody
    // else moved the object, and it is treated as a teleport.
    if (!t->HasChanged()) continue;
    int depth = Depth(t);
    if (depth != b->depth) {
      b->depth = depth;
      bodyOrderDirty_ = true;
    }
    Teleport(*b, PoseOf(*t));
  }
}

// True if nothing changed between the collider and its body, so that its offset is still right.
// Reaching the top of the hierarchy without meeting the body gives false.
bool PhysicsWorld::MovesOnlyWithBody(const Transform& collider, const Body& body) {
  if (collider.WorldScaleChanged()) return false;
  const Transform* bodyTransform = body.component->transform();
  for (const Transform* t = &collider; t != bodyTransform; t = t->Parent()) {
    if (!t || t->LocalChanged()) return false;
  }
  return true;
}

void PhysicsWorld::SyncColliders() {
  for (auto& rec : colliders_) {
    Col& c = *rec;
    Collider& component = *c.component;
    Transform* t = component.transform();
    // Clamped because the layer is used as a shift count and as a row of the matrix.
    int layer = std::clamp(component.gameObject()->Layer(), 0, LayerMask::LayerCount - 1);
    // Changes of layer and trigger flag are noticed by comparing them here on every Sync.
    if (layer != c.layer || component.IsTrigger() != c.trigger) c.dirty = true;
    if (!c.dirty && !t->HasChanged()) continue;
    Body* body = ResolveBody(component);
    // Carried by its body only: its place on the body and its scale are as they were.
    if (!c.dirty && body && body == c.body && c.shape && MovesOnlyWithBody(*t, *body)) continue;
    Vector3 scale = t->LossyScale();
    // A new body, scale or setting needs a new shape and a new attachment. A mere change of place
    // is handled more cheaply below.
    if (c.dirty || body != c.body || scale != c.scale) {
      Detach(c);
      c.dirty = false;
      c.layer = layer;
      c.trigger = component.IsTrigger();
      c.scale = scale;
      // The old shape stays alive until its body has a new one.
      replacedShapes_.push_back(std::move(c.shape));
      c.shape = component.BuildShape(scale, body || c.trigger);
      // Without a shape the collider stays out of the world, detached from any body.
      if (!c.shape) continue;
      // ChildShapesMayMeet finds the collider through this pointer.
      c.shape->setUserPointer(&c);
      btTransform world = ColliderWorldPose(c);
      // Stored relative to the body's Transform rather than its mass frame, so it stays valid when
      // the center of mass moves.
      c.local = body ? PoseOf(*body->component->transform()).inverse() * world : world;
      Attach(c, body);
      continue;
    }
    btTransform world = ColliderWorldPose(c);
    btTransform local = body ? PoseOf(*body->component->transform()).inverse() * world : world;
    if (SameTransform(local, c.local)) continue;
    c.local = local;
    if (c.object) {
      // A static collider is about to leave its place, so whatever rests there is woken before the
      // move.
      if (!body) WakeAround(*c.object);
      c.object->setWorldTransform(body ? BodyPose(*body) * local : local);
      world_->updateSingleAabb(c.object.get());
    } else if (body) {
      // A solid collider on a body has no object to move. Its new offset changes the compound and
      // the mass distribution, so the body is rebuilt.
      body->shapeDirty = true;
    }
  }
}

// Works out mass, inertia and shape from the attached solids and puts the body into the world on
// its first run. The object's own pose is kept throughout, even if the center of mass shifts.
void PhysicsWorld::RebuildBody(Body& b) {
  b.shapeDirty = false;
  Rigidbody& r = *b.component;
  btRigidBody& rb = *b.rb;
  // Read before massFrame changes, as BodyPose needs the old one. Once in the world the physics
  // pose counts, not the Transform, which may show an interpolated one.
  btTransform pose = b.inWorld ? BodyPose(b) : PoseOf(*r.transform());

  // Mass distribution: each solid collider weighs by its volume.
  const std::size_t n = b.solids.size();
  std::vector<float> volumes(n);
  float total = 0;
  btVector3 center(0, 0, 0);
  for (std::size_t i = 0; i < n; ++i) {
    // The lower bound keeps total above zero for flat shapes, so the divisions below are defined
    // whenever there is a collider.
    volumes[i] = std::max(Volume(*b.solids[i]->shape), 1e-9f);
    total += volumes[i];
    // Sums up for a mean weighted by volume: volumes 1 and 3 at x = 0 and x = 4 give a center at x
    // = 3.
    center += b.solids[i]->local.getOrigin() * volumes[i];
  }
  if (total > 0) center /= total;
  // The computed value is kept even if the component sets its own center of mass, which is used
  // only for com.
  b.centerOfMass = FromBt(center);
  btVector3 com = r.customCenterOfMass_ ? ToBt(r.centerOfMass_) : center;
  btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (std::size_t i = 0; i < n; ++i) {
    // Each collider gets its share of the mass by volume: mass 8 with volumes 1 and 3 gives 2 and
    // 6.
    float m = r.mass_ * volumes[i] / total;
    btVector3 diag;
    b.solids[i]->shape->calculateLocalInertia(m, diag);
    const btMatrix3x3& rot = b.solids[i]->local.getBasis();
    // Turns the inertia from the collider's own axes into the body's axes, as R * D * R
    // transposed.
    btMatrix3x3 local = rot.scaled(diag) * rot.transpose();
    btVector3 d = b.solids[i]->local.getOrigin() - com;
    // Parallel axis theorem: a mass away from the center of mass adds m * (|d|^2 * I - d * dT).
    // For d = (2, 0, 0) and m = 3 this adds nothing about x and 12 about y and z.
    btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),
                      -d.y() * d.x(), d.dot(d) - d.y() * d.y(), -d.y() * d.z(),
                      -d.z() * d.x(), -d.z() * d.y(), d.dot(d) - d.z() * d.z());
    for (int row = 0; row < 3; ++row) tensor[row] += local[row] + shift[row] * m;
  }
  if (n == 0) {
    // With no solid colliders there is nothing to compute from, so the body gets unit inertia and
    // can still turn.
    b.inertia = Vector3::One();
    b.inertiaRotation = Quaternion::Identity();
  } else {
    btMatrix3x3 axes;
    axes.setIdentity();
    // Bullet takes inertia as three numbers along the principal axes. This leaves them on the
    // diagonal, with the matching rotation in axes.
    tensor.diagonalize(axes, 1e-9f, 32);
    // Bullet reads an inertia of 0 as infinite, which would lock that axis, so small values are
    // raised.
    auto floor = [](float v) { return std::max(v, 1e-7f); };
    b.inertia = Vector3(floor(tensor[0][0]), floor(tensor[1][1]), floor(tensor[2][2]));
    btQuaternion q;
    axes.getRotation(q);
    b.inertiaRotation = FromBt(q);
  }
  Vector3 inertia = r.customInertiaTensor_ ? r.inertiaTensor_ : b.inertia;
  Quaternion inertiaRotation = r.customInertiaRotation_ ? r.inertiaRotation_ : b.inertiaRotation;
  // The frame Bullet simulates in: origin at the center of mass, axes along the principal axes of
  // inertia.
  btTransform massFrame(ToBt(inertiaRotation).normalized(), com);
  b.appliedInertia = ToBt(inertia);

  // The shape: the one collider itself when it sits on the mass frame, else a compound.
  btTransform toFrame = massFrame.inverse();
  btCollisionShape* shape = &emptyShape_;
  PhysicsObject info{&b, nullptr, false, 0, 0};
  for (Col* c : b.solids) {
    info.layers |= 1u << c->layer;
    info.collidesWith |= Row(c->layer);
  }
  std::unique_ptr<btCompoundShape> compound;
  // With one collider exactly on the mass frame, its shape can serve directly. Contacts then find
  // it through info.collider, without a child index.
  if (n == 1 && SameTransform(toFrame * b.solids[0]->local, btTransform::getIdentity())) {
    shape = b.solids[0]->shape.get();
    info.collider = b.solids[0];
  } else if (n > 0) {
    bool reuse = b.compound && b.compound->getNumChildShapes() == static_cast<int>(n);
    for (std::size_t i = 0; reuse && i < n; ++i) {
      // The old compound is kept only if it holds the same shapes in the same order. A replaced
      // shape or a changed list needs a new one.
      reuse = b.compound->getChildShape(static_cast<int>(i)) == b.solids[i]->shape.get();
    }
    if (reuse) {
      for (std::size_t i = 0; i < n; ++i) {
        // Only the last child asks for the compound's bounds to be recomputed, once all have
        // moved.
        b.compound->updateChildTransform(static_cast<int>(i), toFrame * b.solids[i]->local, i + 1 == n);
      }
    } else {
      compound = std::make_unique<btCompoundShape>(true, static_cast<int>(n));
      // Children must follow the order of solids, because ColliderOf maps a child index straight
      // to a collider.
      for (Col* c : b.solids) compound->addChildShape(toFrame * c->local, c->shape.get());
    }
    shape = compound ? compound.get() : b.compound.get();
  }
  // A new shape or different layers can change which pairs are allowed, so the body has to go
  // through the filter again. Otherwise it stays in and keeps its contacts.
  bool reAdd = !b.inWorld || shape != rb.getCollisionShape() || info.layers != b.info.layers ||
               info.collidesWith != b.info.collidesWith;
  if (b.inWorld && reAdd) world_->removeRigidBody(&rb);
  rb.setCollisionShape(shape);
  // Runs after setCollisionShape, so the old compound is freed only when the body no longer points
  // to it. A reused compound is left alone, and one that is no longer needed is dropped.
  if (compound || shape != b.compound.get()) b.compound = std::move(compound);
  b.info = info;
  if (!SameTransform(massFrame, b.massFrame) || !b.inWorld) {
    b.massFrame = massFrame;
    // When the center of mass shifts, Bullet's transform is moved to match, so the visible object
    // stays where it is.
    btTransform frame = pose * massFrame;
    rb.setCenterOfMassTransform(frame);
    if (b.kinematic) rb.setInterpolationWorldTransform(frame);
  }
  if (b.kinematic) {
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    rb.setMassProps(r.mass_, b.appliedInertia);
  }
  rb.updateInertiaTensor();
  if (reAdd) {
    world_->addRigidBody(&rb);
    b.inWorld = true;
    rb.forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  }
  world_->updateSingleAabb(&rb);
}

// ---- joints ----

void PhysicsWorld::SyncJoints() {
  // Run on every Sync, so a joint whose bodies are not ready yet is built as soon as they are.
  for (auto& rec : joints_) {
    JointRec& j = *rec;
    // A broken joint must not be built again while its component awaits destruction.
    if (j.broken) continue;
    Joint& component = *j.component;
    Rigidbody* own = component.GetComponent<Rigidbody>();
    Rigidbody* other = component.ConnectedBody();
    Body* a = own ? own->rec_ : nullptr;
    Body* b = other ? other->rec_ : nullptr;
    // The joint's own object needs a body in the world. A named partner must be in the world as
    // well, while no partner means being tied to the world; a body cannot be joined to itself.
    bool ready = a && a->inWorld && (!other || (b && b->inWorld)) && a != b;
    if (!ready) {
      DropJoint(j);
      continue;
    }
    // The constraint's frames are relative to the mass frames, so a shift of either center of mass
    // calls for a rebuild.
    bool current = j.constraint && !j.dirty && j.a == a && j.b == b && SameTransform(j.massFrameA, a->massFrame) &&
                   (!b || SameTransform(j.massFrameB, b->massFrame));
    if (!current) BuildJoint(j, a, b);
  }
}

void PhysicsWorld::BuildJoint(JointRec& j, Body* a, Body* b) {
  DropJoint(j);
  Joint& component = *j.component;
  // The frames are measured once, at the first build, and kept relative to the bodies' Transform
  // poses. Later rebuilds reuse them, so the joint keeps its rest position even if the bodies have
  // moved since.
  if (!j.framesSet) {
    const Transform* t = component.transform();
    Vector3 axis = t->TransformDirection(component.axis_).Normalized();
    if (axis == Vector3::Zero()) axis = Vector3::Right();
    Vector3 secondary = t->TransformDirection(component.SecondaryAxis());
    // Takes out the part along the main axis, so the two axes are at right angles.
    secondary = (secondary - axis * Vector3::Dot(secondary, axis)).Normalized();
    if (secondary == Vector3::Zero()) {
      // Used if the secondary axis was parallel to the main one or zero. Up serves unless the axis
      // is nearly vertical, where the cross product would come close to zero, and then Right is
      // used.
      Vector3 any = std::abs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Right();
      secondary = Vector3::Cross(axis, any).Normalized();
    }
    btVector3 x = ToBt(axis), y = ToBt(secondary), z = x.cross(y);
    // x, y and z become the columns of the matrix, and z = x cross y makes it right-handed.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    btTransform world(basis, ToBt(t->TransformPoint(component.anchor_)));
    j.frameA = PoseOf(*a->component->transform()).inverse() * world;
    btTransform otherPose = b ? PoseOf(*b->component->transform()) : btTransform::getIdentity();
    if (component.autoConfigureConnectedAnchor_) {
      // Both frames describe the same place in the world, so the joint starts without strain.
      j.frameB = otherPose.inverse() * world;
    } else {
      // A given anchor is in the partner's local space, scale included, or in world space if there
      // is no partner.
      btVector3 anchor = b ? otherPose.inverse() * ToBt(b->component->transform()->TransformPoint(component.connectedAnchor_))
                           : ToBt(component.connectedAnchor_);
      j.frameB = btTransform(otherPose.getBasis().transpose() * basis, anchor);
    }
    j.framesSet = true;
  }
  j.dirty = false;
  // From the object's pose to the mass frame, which is what Bullet measures constraint frames
  // from.
  btTransform frameA = a->massFrame.inverse() * j.frameA;
  btTransform frameB = b ? b->massFrame.inverse() * j.frameB : j.frameB;
  btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();
  j.constraint.reset(component.Build(*a->rb, rbB, frameA, frameB));
  // With no constraint the joint goes on no body's list, and the next Sync tries again.
  if (!j.constraint) return;
  SetBreakingThreshold(j);
  world_->addConstraint(j.constraint.get(), !component.enableCollision_);
  j.a = a;
  j.b = b;
  j.massFrameA = a->massFrame;
  j.massFrameB = b ? b->massFrame : btTransform::getIdentity();
  // Lets RemoveBody find and drop the joints that still refer to the body.
  a->joints.push_back(&j);
  if (b) b->joints.push_back(&j);
}

void PhysicsWorld::SetBreakingThreshold(JointRec& j) {
  if (!j.constraint) return;
  // Bullet breaks on the impulse of one step.
  float limit = std::min(j.component->breakForce_, j.component->breakTorque_);
  float step = dampingStep_ > 0 ? dampingStep_ : Time::FixedDeltaTime();
  // Force times step length is impulse: a limit of 100 at a step of 0.02 gives 2. With both limits
  // infinite the joint never breaks. As it depends on the step, Step sets it again when the length
  // changes.
  j.constraint->setBreakingImpulseThreshold(std::isfinite(limit) ? std::max(limit, 0.0f) * step : SIMD_INFINITY);
}

// Safe to repeat, since each part is tested first. framesSet stays as it is, so a joint built
// again keeps its frames.
void PhysicsWorld::DropJoint(JointRec& j) {
  if (j.constraint) {
    world_->removeConstraint(j.constraint.get());
    j.constraint.reset();
  }
  if (j.a) std::erase(j.a->joints, &j);
  if (j.b) std::erase(j.b->joints, &j);
  j.a = j.b = nullptr;
}

void PhysicsWorld::CheckBrokenJoints() {
  for (auto& j : joints_) {
    // Bullet disables a constraint once its impulse passes the threshold, so a disabled one has
    // broken.
    if (!j->constraint || j->constraint->isEnabled()) continue;
    DropJoint(*j);
    j->broken = true;
    Object::Destroy(j->component);
  }
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
  if (dt <= 0) return;
  ++stepCount_;
  Sync();
  // Damping and break limits are derived from the step length and have to be redone when it
  // changes.
  if (dt != dampingStep_) {
    dampingStep_ = dt;
    for (auto& b : bodies_) ApplyDamping(*b);
    for (auto& j : joints_) SetBreakingThreshold(*j);
  }
  for (auto& rec : bodies_) {
    Body& b = *rec;
    if (!b.inWorld) continue;
    btRigidBody& rb = *b.rb;
    b.movedThisStep = false;
    if (b.kinematic) {
      b.preVelocity.setZero();
      if (b.movePosition || b.moveRotation) {
        // Starts from the current pose, so a request for position alone keeps the rotation, and
        // the other way round.
        btTransform target = BodyPose(b);
        if (b.movePosition) target.setOrigin(b.moveTargetPosition);
        if (b.moveRotation) target.setRotation(b.moveTargetRotation);
        btTransform frame = target * b.massFrame;
        // Distance over time, for the relative velocity in contacts: a move of 0.1 in a step of
        // 0.02 counts as 5.
        b.preVelocity = (frame.getOrigin() - rb.getWorldTransform().getOrigin()) / dt;
        // Bullet takes the move's velocity from the previous pose.
        rb.setWorldTransform(frame);
        b.movePosition = b.moveRotation = false;
        b.movedThisStep = true;
      }
    } else {
      if (!b.pendingAngularAcceleration.isZero()) {
        // Applied once and then cleared; the angular factor keeps frozen axes still.
        rb.setAngularVelocity(rb.getAngularVelocity() + b.pendingAngularAcceleration * dt * rb.getAngularFactor());
        b.pendingAngularAcceleration.setZero();
      }
      float limit = b.component->maxAngularVelocity_;
      btVector3 w = rb.getAngularVelocity();
      // Scales the vector down and keeps its direction: a limit of 7 turns (0, 14, 0) into (0, 7,
      // 0). Repeated after the simulation, because the solver can raise the speed again.
      if (w.length2() > limit * limit) rb.setAngularVelocity(w * (limit / w.length()));
      // Stored before the solver changes it, so that contacts can report the speed of the impact.
      b.preVelocity = rb.getLinearVelocity();
    }
    if (!b.triggers.empty()) {
      btTransform pose = BodyPose(b);
      // Their bounds need no separate update, since triggers never sleep and Bullet refreshes
      // active objects in the step.
      for (Col* c : b.triggers) c->object->setWorldTransform(pose * c->local);
    }
  }
  // With no substeps allowed Bullet simulates exactly one step of length dt, without collecting
  // leftover time of its own.
  world_->stepSimulation(dt, 0, dt);
  for (auto& b : bodies_) {
    if (b->kinematic || !b->inWorld) continue;
    float limit = b->component->maxAngularVelocity_;
    btVector3 w = b->rb->getAngularVelocity();
    if (w.length2() > limit * limit) b->rb->setAngularVelocity(w * (limit / w.length()));
  }
  // Poses are written before any hook runs, so game code sees the new state. Contacts are gathered
  // before Dispatch, as hooks may remove the objects they come from, and retired records are freed
  // last because Dispatch still reads them.
  WriteBack();
  CheckBrokenJoints();
  GatherContacts();
  Dispatch();
  FreeRetired();
}

void PhysicsWorld::SortBodies() {
  if (!bodyOrderDirty_) return;
  bodyOrder_.clear();
  for (auto& b : bodies_) bodyOrder_.push_back(b.get());
  // Ordered by depth in the hierarchy; the stable sort keeps bodies of equal depth in the order
  // they were added.
  std::stable_sort(bodyOrder_.begin(), bodyOrder_.end(), [](const Body* x, const Body* y) { return x->depth < y->depth; });
  bodyOrderDirty_ = false;
}

void PhysicsWorld::WritePose(Body& b, const btTransform& pose, bool colliders) {
  Transform* t = b.component->transform();
  t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
  // Clears the flag the write has just set, or SyncBodies would take it for a teleport by the
  // game.
  t->SetHasChanged(false);
  if (!colliders) return;
  // Our own write moved the body's colliders with it: nothing for them to sync.
  for (Col* c : b.solids) c->component->transform()->SetHasChanged(false);
  for (Col* c : b.triggers) c->component->transform()->SetHasChanged(false);
}

void PhysicsWorld::WriteBack() {
  SortBodies();
  // Parents first: a child's own pose wins over where its parent carried it. A
  // sleeping body that a parent carried is put back where physics holds it.
  for (Body* b : bodyOrder_) {
    if (!b->inWorld) continue;
    Transform* t = b->component->transform();
    if (b->kinematic) {
      // A kinematic body that was not asked to move keeps its Transform untouched.
      if (b->movedThisStep) {
        b->pose = b->previousPose = BodyPose(*b);
        WritePose(*b, b->pose, true);
      }
      continue;
    }
    // Done for sleeping bodies too, so both poses become equal and interpolation shows them at
    // rest.
    b->previousPose = b->pose;
    bool active = b->rb->isActive();
    if (active) b->pose = BodyPose(*b);
    if (active || t->HasChanged()) WritePose(*b, b->pose, true);
  }
}

void PhysicsWorld::Interpolate() {
  float dt = Time::FixedDeltaTime();
  if (dt <= 0) return;
  SortBodies();
  bool any = false;
  for (Body* b : bodyOrder_) {
    // The pass is skipped entirely if no movable body asks for smoothing.
    any = any || (b->component->interpolation_ != RigidbodyInterpolation::None && !b->kinematic);
  }
  if (!any) return;
  float since = Time::GameTime() - Time::FixedTime();
  // How far the game time has gone into the next step: 0.005 after a step of 0.02 gives 0.25, a
  // quarter of the way from the previous pose to the current one.
  float alpha = std::clamp(since / dt, 0.0f, 1.0f);
  // Transforms the game wrote since the step are teleports for the next sync.
  gameMoved_.resize(bodyOrder_.size());
  // Noted for all bodies before the first write, because writing a parent also marks its children
  // as changed.
  for (std::size_t i = 0; i < bodyOrder_.size(); ++i) gameMoved_[i] = bodyOrder_[i]->component->transform()->HasChanged();
  for (std::size_t i = 0; i < bodyOrder_.size(); ++i) {
    Body& b = *bodyOrder_[i];
    if (!b.inWorld || b.kinematic || gameMoved_[i]) continue;
    btTransform pose = b.pose;
    switch (b.component->interpolation_) {
      case RigidbodyInterpolation::Interpolate:
        pose.setOrigin(b.previousPose.getOrigin().lerp(b.pose.getOrigin(), alpha));
        pose.setRotation(b.previousPose.getRotation().slerp(b.pose.getRotation(), alpha));
        break;
      case RigidbodyInterpolation::Extrapolate:
        btTransformUtil::integrateTransform(b.pose, b.rb->getLinearVelocity(), b.rb->getAngularVelocity(), since, pose);
        break;
      case RigidbodyInterpolation::None:
        // Shown where physics holds it, unless an interpolated parent carried it.
        if (!b.component->transform()->HasChanged()) continue;
        break;
    }
    // Changes only what is shown. b.pose and the Bullet body stay as they are, and the next step
    // goes on from them.
    WritePose(b, pose, false);
  }
}

// ---- contacts ----

void PhysicsWorld::GatherContacts() {
  // Switches between the two sets, so the other one still holds the previous step's pairs for
  // Dispatch to compare with.
  current_ ^= 1;
  detail::ContactSet& collisions = collisions_[current_];
  detail::ContactSet& triggers = triggers_[current_];
  collisions.Clear();
  triggers.Clear();

  // Contacts are grouped by body, if there is one, so a body with three colliders on one floor has
  // a single pair with that floor.
  auto receiverId = [](const PhysicsObject& info, const Col& self) { return info.body ? info.body->id : self.id; };
  auto addTrigger = [&](const PhysicsObject& selfInfo, Col& self, Col& other, const PhysicsObject& otherInfo) {
    bool created;
    ContactPair& p = triggers.Find(PairKey(receiverId(selfInfo, self), other.id), created);
    if (!created) return;
    p.body = selfInfo.body;
    // Set only if there is no body; Dispatch uses whichever of the two is present to find the
    // receiver.
    p.collider = selfInfo.body ? nullptr : &self;
    p.other = &other;
    p.otherBody = otherInfo.body;
    p.asleep = !Awake(selfInfo) && !Awake(otherInfo);
  };
  auto addCollision = [&](const PhysicsObject& selfInfo, Col& self, Col& other, const PhysicsObject& otherInfo,
                          const btManifoldPoint& point, float sign) {
    bool created;
    ContactPair& p = collisions.Find(PairKey(receiverId(selfInfo, self), other.id), created);
    if (created) {
      p.body = selfInfo.body;
      p.collider = selfInfo.body ? nullptr : &self;
      p.other = &other;
      p.otherBody = otherInfo.body;
      // The other side's velocity as seen from the receiver, taken once when the pair is made.
      p.relativeVelocity = PreVelocity(otherInfo) - PreVelocity(selfInfo);
      p.asleep = !Awake(selfInfo) && !Awake(otherInfo);
    }
    GatheredContact c;
    c.point = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
    // Bullet's normal points from B to A. The sign of -1 for B's own pair turns it round, so each
    // receiver gets a normal pointing towards itself.
    c.normal = point.m_normalWorldOnB * sign;
    c.separation = point.getDistance();
    c.impulse = point.getAppliedImpulse();
    c.self = &self;
    c.other = &other;
    p.contacts.push_back(c);
    p.impulse += c.normal * c.impulse;
  };

  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // Bullet keeps manifolds for objects whose bounds merely overlap, so many have no contact
    // point.
    if (points == 0) continue;
    const PhysicsObject* a = InfoOf(m->getBody0());
    const PhysicsObject* b = InfoOf(m->getBody1());
    if (!a || !b) continue;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& p = m->getContactPoint(k);
      Col* ca = ColliderOf(*a, p.m_index0);
      Col* cb = ColliderOf(*b, p.m_index1);
      if (!ca || !cb) continue;
      if (ca->trigger || cb->trigger) {
        // A trigger needs real overlap; a point with a gap, however small, does not count.
        if (p.getDistance() > 0) continue;
        addTrigger(*a, *ca, *cb, *b);
        addTrigger(*b, *cb, *ca, *a);
      } else {
        // Solids count as touching up to a gap of 0.01, and beyond that only if the solver applied
        // an impulse there.
        if (p.getDistance() > kContactOffset && p.getAppliedImpulse() <= 0) continue;
        // Each contact is recorded twice, once for each side as the receiver, with the normal
        // reversed for the second.
        addCollision(*a, *ca, *cb, *b, p, 1.0f);
        addCollision(*b, *cb, *ca, *a, p, -1.0f);
      }
    }
  }
}

// A pair only in the new set means enter, one in both means stay unless both sides sleep, and one
// only in the old set means exit. Components are looked up through ref each time, because any
// earlier hook may have destroyed them.
void PhysicsWorld::Dispatch() {
  auto deliverCollision = [this](const ContactPair& p, void (Component::*hook)(const Collision&), bool live) {
    GameObject* go = nullptr;
    Ref<Object> receiver;
    if (p.body) {
      if (Rigidbody* r = p.body->ref.Get()) go = r->gameObject(), receiver = r;
    } else if (Collider* c = p.collider->ref.Get()) {
      go = c->gameObject(), receiver = c;
    }
    Collider* other = p.other->ref.Get();
    if (!go || !other) return;
    // One Collision object is reused for all calls, so its contents hold only until the next
    // delivery.
    Collision& col = collision_;
    col.collider = other;
    col.rigidbody = p.otherBody ? p.otherBody->ref.Get() : nullptr;
    col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : other->gameObject();
    col.contacts.clear();
    col.impulse = Vector3::Zero();
    col.relativeVelocity = Vector3::Zero();
    // An exit is delivered from the previous step's pair, whose points no longer apply, so
    // contacts, impulse and velocity stay empty.
    if (live) {
      for (const GatheredContact& g : p.contacts) {
        Collider* self = g.self->ref.Get();
        Collider* them = g.other->ref.Get();
        if (self && them) {
          col.contacts.push_back({FromBt(g.point), FromBt(g.normal), g.separation, g.impulse, self, them});
        }
      }
      col.impulse = FromBt(p.impulse);
      col.relativeVelocity = FromBt(p.relativeVelocity);
    }
    CallHooks(*go, receiver, [&](Component& c) { (c.*hook)(col); });
  };
  auto deliverTrigger = [](const ContactPair& p, void (Component::*hook)(Collider&)) {
    GameObject* go = nullptr;
    Ref<Object> receiver;
    if (p.body) {
      if (Rigidbody* r = p.body->ref.Get()) go = r->gameObject(), receiver = r;
    } else if (Collider* c = p.collider->ref.Get()) {
      go = c->gameObject(), receiver = c;
    }
    Collider* other = p.other->ref.Get();
    if (!go || !other) return;
    CallHooks(*go, receiver, [&](Component& c) {
      // The other side may have been destroyed by an earlier call.
      if (Collider* still = p.other->ref.Get()) (c.*hook)(*still);
    });
  };

  const detail::ContactSet& collisions = collisions_[current_];
  const detail::ContactSet& collisionsBefore = collisions_[current_ ^ 1];
  for (std::size_t i = 0; i < collisions.Size(); ++i) {
    const ContactPair& p = collisions[i];
    if (!collisionsBefore.Get(p.key)) {
      deliverCollision(p, &Component::OnCollisionEnter, true);
    } else if (!p.asleep) {
      deliverCollision(p, &Component::OnCollisionStay, true);
    }
  }
  for (std::size_t i = 0; i < collisionsBefore.Size(); ++i) {
    if (!collisions.Get(collisionsBefore[i].key)) deliverCollision(collisionsBefore[i], &Component::OnCollisionExit, false);
  }
  const detail::ContactSet& triggers = triggers_[current_];
  const detail::ContactSet& triggersBefore = triggers_[current_ ^ 1];
  for (std::size_t i = 0; i < triggers.Size(); ++i) {
    const ContactPair& p = triggers[i];
    if (!triggersBefore.Get(p.key)) {
      deliverTrigger(p, &Component::OnTriggerEnter);
    } else if (!p.asleep) {
      deliverTrigger(p, &Component::OnTriggerStay);
    }
  }
  for (std::size_t i = 0; i < triggersBefore.Size(); ++i) {
    if (!triggers.Get(triggersBefore[i].key)) deliverTrigger(triggersBefore[i], &Component::OnTriggerExit);
  }
}

// A record retired while stepCount_ was 10 survives the end of step 10 and is freed at the end of
// step 11, after its exit calls.
void PhysicsWorld::FreeRetired() {
  // Records retired before this step can only be named by the pairs just delivered.
  std::erase_if(retired_, [this](const Retired& r) { return r.step < stepCount_; });
}

// ---- queries ----

std::unique_ptr<btCollisionShape> PhysicsWorld::MakeBox(const btVector3& halfExtents) {
  // Negative extents are made positive and flat ones get a minimum thickness, so the box always
  // has a volume.
  btVector3 he = halfExtents.absolute();
  he.setMax(btVector3(1e-4f, 1e-4f, 1e-4f));
  auto box = std::make_unique<btBoxShape>(he);
  // The margin is part of a Bullet box's size, so it must be smaller than the thinnest half
  // extent: 0.02 gives a margin of 0.01.
  box->setMargin(std::min(0.04f, 0.5f * he[he.minAxis()]));
  return box;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           const QueryFilter& filter, RaycastHit& hit) {
  hit = RaycastHit{};
  // Takes in Transforms and components changed since the last step, so the query sees them where
  // they are now.
  Sync();
  Vector3 dir = direction.Normalized();
  float reach = std::isinf(maxDistance) ? kQueryReach : maxDistance;
  // Written as a negation so that NaN is refused along with zero and negative distances.
  if (dir == Vector3::Zero() || !(reach > 0)) return false;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  RayCallback cb(*this, filter);
  world_->rayTest(from, to, cb);
  if (!cb.best) return false;
  PhysicsCollider& c = *cb.best;
  hit.collider = c.component;
  hit.rigidbody = c.body ? c.body->component : nullptr;
  hit.gameObject = hit.rigidbody ? hit.rigidbody->gameObject() : c.component->gameObject();
  // Bullet reports the hit as a fraction of the ray: 0.25 of a reach of 20 is a distance of 5.
  hit.distance = cb.m_closestHitFraction * reach;
  hit.point = origin + dir * hit.distance;
  hit.normal = FromBt(cb.normal.normalized());
  return true;
}

bool PhysicsWorld::BoxCast(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                           const Vector3& direction, float maxDistance, const QueryFilter& filter, RaycastHit& hit) {
  hit = RaycastHit{};
  Sync();
  Vector3 dir = direction.Normalized();
  float reach = std::isinf(maxDistance) ? kQueryReach : maxDistance;
  if (dir == Vector3::Zero() || !(reach > 0)) return false;
  // Held in a local variable because Bullet only borrows the shape during the sweep.
  auto box = MakeBox(ToBt(halfExtents));
  btQuaternion rotation = ToBt(orientation).normalized();
  btTransform from(rotation, ToBt(center)), to(rotation, ToBt(center + dir * reach));
  SweepCallback cb(*this, filter);
  world_->convexSweepTest(static_cast<btConvexShape*>(box.get()), from, to, cb);
  if (!cb.best) return false;
  PhysicsCollider& c = *cb.best;
  hit.collider = c.component;
  hit.rigidbody = c.body ? c.body->component : nullptr;
  hit.gameObject = hit.rigidbody ? hit.rigidbody->gameObject() : c.component->gameObject();
  hit.distance = cb.m_closestHitFraction * reach;
  // Taken from Bullet, since the box rarely touches at its center; distance is how far that center
  // travels.
  hit.point = FromBt(cb.point);
  hit.normal = FromBt(cb.normal.normalized());
  return true;
}

std::vector<Collider*> PhysicsWorld::Overlap(btCollisionShape& shape, const btTransform& pose,
                                             const QueryFilter& filter) {
  Sync();
  // A temporary object that is never added to the world and has no user pointer. The shape stays
  // the caller's.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCallback cb(*this, filter, probe);
  world_->contactTest(&probe, cb);
  return std::move(cb.found);
}

}  // namespace engine
