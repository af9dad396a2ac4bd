/*
 * Owns the registered game objects and takes their components through Awake, OnEnable, Start, the
 * frame phases, OnDisable and OnDestroy. All state sits in one WorldState without locks, so calls
 * belong on a single thread. Activate puts a component in the update list and queues its Start;
 * RunPhase passes it over until RunPendingStarts has started it. Destroy requests wait until
 * ProcessDestroys finds them due and hands them to DestroyNow, which tears a subtree down in
 * separate passes and leaves null registry slots for later compaction.
 */
#include "engine/core/ObjectLifecycle.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct PendingDestroy {
  Ref<Object> target;
  double due;  // scaled time
};

struct WorldState {
  std::vector<std::unique_ptr<GameObject>> objects;
  bool objectHoles = false;
  UpdateList live;
  std::vector<Ref<Component>> pendingStarts;
  std::vector<PendingDestroy> pendingDestroys;
  std::vector<Ref<Component>> pendingAwake;
  int batchDepth = 0;
};

WorldState& World() {
  static WorldState w;
  return w;
}

// Lower order first, ties by id: order 0 id 9, order 0 id 4 and order -5 id 12 sort as ids 12, 4,
// 9.
bool Order(const Component* a, const Component* b) {
  int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
  return oa != ob ? oa < ob : a->GetInstanceID() < b->GetInstanceID();
}

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform()->Children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

// ---- UpdateList ----

void UpdateList::Add(Component* c) {
  pending_.push_back(c);
  // slot_ tells where a component is: an index into items_, -2 for pending_, -1 for neither.
  c->slot_ = -2;
}

void UpdateList::Remove(Component* c) {
  if (c->slot_ >= 0) {
    // Only blanked, not erased, so index walks in progress keep their positions.
    items_[static_cast<std::size_t>(c->slot_)] = nullptr;
    holes_ = true;
  } else if (c->slot_ == -2) {
    std::erase(pending_, c);
  }
  c->slot_ = -1;
}

void UpdateList::Flush() {
  // Nothing moves during a walk: additions wait for a later ForEach that starts when no walk is
  // open.
  if (walking_ > 0 || (!holes_ && pending_.empty())) return;
  if (holes_) std::erase(items_, nullptr);
  if (!pending_.empty()) {
    std::sort(pending_.begin(), pending_.end(), Order);
    std::vector<Component*> merged;
    merged.reserve(items_.size() + pending_.size());
    // items_ is already sorted, so only the additions needed sorting; this holds as long as a
    // listed component's execution order does not change. Holes are gone by now, as Order
    // dereferences its arguments.
    std::merge(items_.begin(), items_.end(), pending_.begin(), pending_.end(), std::back_inserter(merged), Order);
    items_ = std::move(merged);
    pending_.clear();
  }
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->slot_ = static_cast<int>(i);
  holes_ = false;
}

void UpdateList::Clear() {
  for (auto* c : items_) if (c) c->slot_ = -1;
  for (auto* c : pending_) c->slot_ = -1;
  items_.clear();
  pending_.clear();
  holes_ = false;
}

// ---- ownership ----

GameObject* ObjectLifecycle::Register(std::unique_ptr<GameObject> go) {
  auto& w = World();
  go->registryIndex_ = static_cast<int>(w.objects.size());
  w.objects.push_back(std::move(go));
  return w.objects.back().get();
}

const std::vector<std::unique_ptr<GameObject>>& ObjectLifecycle::All() { return World().objects; }

// ---- calls ----

void ObjectLifecycle::Call(Component* c, void (Component::*hook)()) {
  try {
    (c->*hook)();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

void ObjectLifecycle::CallGuarded(const std::function<void()>& f) {
  try {
    f();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

// ---- transitions ----

void ObjectLifecycle::Activate(Component* c) {
  auto& w = World();
  GameObject* go = c->gameObject_;
  if (c == go->transform_) return;  // transforms get no lifecycle calls
  if (!c->IsAlive() || c->destroyPending_ || !go->activeInHierarchy_ || go->dying_) return;
  if (w.batchDepth > 0) {
    w.pendingAwake.emplace_back(c);
    return;
  }
  if (!c->awoken_) {
    // Set before the call so a nested Activate from inside Awake cannot run it twice.
    c->awoken_ = true;
    Call(c, &Component::Awake);
    // A component that destroyed itself in Awake is never enabled.
    if (!c->IsAlive() || c->destroyPending_ || !go->activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->live_) {
    // Set before OnEnable, so a Deactivate reached from inside that hook still pairs it with
    // OnDisable.
    c->live_ = true;
    w.live.Add(c);
    // Enabling, disabling and enabling again before the first Start leaves one queue entry.
    if (!c->started_ && !c->startPending_) {
      c->startPending_ = true;
      w.pendingStarts.emplace_back(c);
    }
    Call(c, &Component::OnEnable);
  }
}

void ObjectLifecycle::Deactivate(Component* c) {
  if (!c->live_) return;
  c->live_ = false;
  World().live.Remove(c);
  Call(c, &Component::OnDisable);
}

void ObjectLifecycle::HierarchyActiveChanged(GameObject* go) {
  Transform* parent = go->transform_->Parent();
  bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
  bool now = parentActive && go->activeSelf_;
  // An unchanged result ends the walk: a child switched off itself stays off when its parent turns
  // on, and its branch needs no visit.
  if (now == go->activeInHierarchy_) return;
  go->activeInHierarchy_ = now;
  // Index loops: hooks may add components or children while we walk.
  for (std::size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (now) {
      Activate(c);
    } else {
      Deactivate(c);
      // Deactivate returns early for a component that is not live, but its routines are stopped
      // all the same.
      if (auto* b = dynamic_cast<Behaviour*>(c)) Routines::StopAll(b);
    }
    if (go->activeInHierarchy_ != now) return;  // a hook flipped it again
  }
  auto children = go->transform_->Children();
  for (Transform* child : children) {
    // A hook may have moved this child to another parent.
    if (child->Parent() == go->transform_) HierarchyActiveChanged(child->gameObject());
  }
}

// ---- awake batches ----

void ObjectLifecycle::BeginAwakeBatch() { ++World().batchDepth; }

void ObjectLifecycle::EndAwakeBatch() {
  auto& w = World();
  // Nested batches only count down: from depth 2 the inner close leaves 1 and wakes nothing.
  if (--w.batchDepth > 0) return;
  // Emptied first, because an Awake can open a new batch that appends to pendingAwake.
  auto pending = std::move(w.pendingAwake);
  w.pendingAwake.clear();
  for (auto& ref : pending) {
    if (Component* c = ref.Get()) Activate(c);
  }
}

// ---- starts and updates ----

void ObjectLifecycle::RunPendingStarts() {
  auto& w = World();
  // Repeats so components enabled by a Start get their own Start in the same call.
  while (!w.pendingStarts.empty()) {
    auto list = std::move(w.pendingStarts);
    w.pendingStarts.clear();
    for (auto& ref : list) {
      Component* c = ref.Get();
      if (!c) continue;
      c->startPending_ = false;
      if (c->started_ || !c->live_) continue;  // a disabled component queues again when enabled
      c->started_ = true;
      Call(c, &Component::Start);
    }
  }
}

UpdateList& ObjectLifecycle::Live() { return World().live; }

void ObjectLifecycle::ForEachLive(const std::function<void(Component*)>& f) {
  World().live.ForEach([&](Component* c) {
    if (c->live_) f(c);
  });
}

void ObjectLifecycle::RunPhase(void (Component::*hook)()) {
  // Any other hook maps to 0, which masks nothing, so quiet_ then skips no component.
  const unsigned char quiet = hook == &Component::FixedUpdate ? Component::kQuietFixedUpdate
                              : hook == &Component::Update    ? Component::kQuietUpdate
                              : hook == &Component::LateUpdate ? Component::kQuietLateUpdate
                                                               : 0;
  World().live.ForEach([hook, quiet](Component* c) {
    if (c->live_ && c->started_ && !(c->quiet_ & quiet)) Call(c, hook);
  });
}

// ---- destruction ----

void ObjectLifecycle::ScheduleDestroy(Object* object, float delay) {
  if (!object || !object->IsAlive()) return;
  if (dynamic_cast<Transform*>(object)) {
    Debug::LogError("Destroying a Transform is not allowed; destroy its game object instead");
    return;
  }
  // Without a delay, Activate refuses the component from here on; with one, it keeps working until
  // due.
  if (auto* c = dynamic_cast<Component*>(object); c && delay <= 0.0f) c->destroyPending_ = true;
  // At time 10 a delay of 2.5 gives 12.5; a negative delay counts as 0.
  World().pendingDestroys.push_back({Ref<Object>(object), detail::Clock().time + std::max(0.0f, delay)});
}

void ObjectLifecycle::DestroyNow(Object* object) {
  if (!object || !object->IsAlive()) return;
  auto& w = World();
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->dying_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // Marks the whole subtree first, so no OnDisable hook can reactivate part of it.
    for (GameObject* g : subtree) g->dying_ = true;
    for (GameObject* g : subtree) {
      for (std::size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        Deactivate(c);
        if (auto* b = dynamic_cast<Behaviour*>(c)) Routines::StopAll(b);
      }
    }
    // The subtree is marked dead before the first OnDestroy, so weak handles between its members
    // already read null there.
    for (GameObject* g : subtree) {
      g->MarkDead();
      for (auto& c : g->components_) c->MarkDead();
    }
    for (GameObject* g : subtree) {
      for (std::size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        if (c->awoken_) Call(c, &Component::OnDestroy);
      }
    }
    if (Transform* parent = go->transform_->parent_) std::erase(parent->children_, go->transform_);
    // Children are owned by the registry too: release every object of the subtree.
    for (GameObject* g : subtree) {
      // The update list holds raw pointers, so none of these may stay in it past the reset below;
      // components already out are unaffected.
      for (auto& c : g->components_) w.live.Remove(c.get());
      g->transform_->children_.clear();
      g->transform_->parent_ = nullptr;
    }
    for (GameObject* g : subtree) {
      auto index = static_cast<std::size_t>(g->registryIndex_);
      // Leaves a null slot instead of shifting, so the other objects' registryIndex_ stays right.
      w.objects[index].reset();
    }
    w.objectHoles = true;
    return;
  }
  auto* c = dynamic_cast<Component*>(object);
  if (!c || dynamic_cast<Transform*>(c)) return;
  GameObject* go = c->gameObject_;
  Deactivate(c);
  if (auto* b = dynamic_cast<Behaviour*>(c)) Routines::StopAll(b);
  c->MarkDead();
  if (c->awoken_) Call(c, &Component::OnDestroy);
  w.live.Remove(c);
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

void ObjectLifecycle::ProcessDestroys() {
  auto& w = World();
  const double now = detail::Clock().time;
  // Destroys asked for by OnDestroy hooks run in the same pass.
  for (std::size_t i = 0; i < w.pendingDestroys.size();) {
    if (w.pendingDestroys[i].due <= now) {
      // Copied out before the erase, which shifts the next entry into position i; hence no
      // increment on this path.
      Ref<Object> target = w.pendingDestroys[i].target;
      w.pendingDestroys.erase(w.pendingDestroys.begin() + static_cast<std::ptrdiff_t>(i));
      DestroyNow(target.Get());
    } else {
      ++i;
    }
  }
  if (w.objectHoles) {
    // Erasing keeps the creation order that searches follow; the indices then need renumbering.
    std::erase(w.objects, nullptr);
    for (std::size_t i = 0; i < w.objects.size(); ++i) w.objects[i]->registryIndex_ = static_cast<int>(i);
    w.objectHoles = false;
  }
}

void ObjectLifecycle::DestroyScene(int sceneHandle) {
  auto& w = World();
  // Gathered first, since DestroyNow runs hooks that may register objects and reallocate the
  // registry. Roots suffice because children go with them.
  std::vector<GameObject*> roots;
  for (auto& go : w.objects) {
    if (go && go->IsAlive() && go->sceneHandle_ == sceneHandle && !go->transform_->Parent()) roots.push_back(go.get());
  }
  for (GameObject* root : roots) DestroyNow(root);
}

void ObjectLifecycle::DestroyAll() {
  auto& w = World();
  std::vector<GameObject*> roots;
  for (auto& go : w.objects) {
    if (go && go->IsAlive() && !go->transform_->Parent()) roots.push_back(go.get());
  }
  for (GameObject* root : roots) DestroyNow(root);
  w.pendingDestroys.clear();
  // With the pending list empty, this only compacts the registry.
  ProcessDestroys();
  w.objects.clear();
  w.live.Clear();
  w.pendingStarts.clear();
  w.pendingAwake.clear();
  w.batchDepth = 0;
}

namespace detail {
const std::vector<std::unique_ptr<GameObject>>& AllGameObjects() { return ObjectLifecycle::All(); }
}  // namespace detail

}  // namespace engine
