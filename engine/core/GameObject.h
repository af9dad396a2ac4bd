/*
 * Keeps a scene node's tag, layer, active flags and owned components, and implements the component
 * searches as templates. Searches match with dynamic_cast, so asking for a base class also finds
 * its subtypes, and they skip components already marked dead. They work on one object, on the
 * hierarchy above or below it, or on the registry filtered to loaded scenes. The searches of
 * Component and Object are defined here too, because their bodies need GameObject to be a complete
 * type.
 */
#pragma once
// GameObject: a named node of a scene with a Transform and components.
// Objects are owned by the engine; hold them through Ref<T> beyond the current call.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject : public Object {
 public:
  // Creates an active object in the scene being built, else in the active scene,
  // or as a child of `parent` (local pose identity).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene GetScene() const { return Scene(sceneHandle_); }

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  // Cached combination of this object's own flag and its parent's state: a child with activeSelf_
  // true under an inactive parent reports false. ObjectLifecycle::HierarchyActiveChanged keeps it
  // current.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Runs the OnEnable/OnDisable (and first Awake) of the affected components at once.
  void SetActive(bool active);

  // Adds a component; a Transform subtype (RectTransform) replaces the transform.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T> T* GetComponent() const;
  template <typename T> std::vector<T*> GetComponents() const;
  template <typename T> T* GetOrAddComponent();
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
  // The list can hold a dead component while its OnDestroy runs, so callers check IsAlive; adding
  // or removing components invalidates iterators over it.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Scene-wide lookups over the loaded scenes, in creation order.
  static GameObject* Find(std::string_view name, bool includeInactive = false);
  static GameObject* FindWithTag(std::string_view tag, bool includeInactive = false);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag, bool includeInactive = false);

 private:
  friend class ObjectLifecycle;
  friend class Transform;
  explicit GameObject(std::string name);
  Component* Attach(std::unique_ptr<Component> component);
  void ReplaceTransform(std::unique_ptr<Transform> replacement);
  void SetSceneRecursive(int handle);

  template <typename T, typename F>
  void VisitDown(bool includeInactive, F&& visit) const;

  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  // Set on a whole subtree before its first OnDisable runs; Activate then refuses its components
  // and a second DestroyNow returns at once.
  bool dying_ = false;
  int sceneHandle_ = 0;
  // Slot in the engine's object registry, -1 until Register assigns it; compaction rewrites it.
  int registryIndex_ = -1;
  // Hierarchy walks dereference this without a null check, so it has to be set before such a
  // search runs.
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates ----

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  // Chosen at compile time; Transform itself also takes this branch, since is_base_of holds for a
  // class and itself.
  if constexpr (std::is_base_of_v<Transform, T>) {
    ReplaceTransform(std::move(component));
  } else {
    Attach(std::move(component));
  }
  return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
  for (auto& c : components_) {
    // T need not derive from Component: dynamic_cast also finds an interface class that a
    // component inherits beside it.
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
  }
  return out;
}

template <typename T>
T* GameObject::GetOrAddComponent() {
  // An existing subtype of T counts as a hit; otherwise T is built without arguments, so it must
  // be default constructible.
  if (T* existing = GetComponent<T>()) return existing;
  return AddComponent<T>();
}

template <typename T, typename F>
void GameObject::VisitDown(bool includeInactive, F&& visit) const {
  // Children of an inactive object are inactive too, so the whole branch can be dropped here.
  if (!includeInactive && !activeInHierarchy_) return;
  // The loop holds iterators into components_, so visit must not add or remove components of this
  // object.
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) {
      // A false answer ends this object and its branch; the caller's loop still goes on to the
      // siblings.
      if (!visit(t)) return;
    }
  }
  for (Transform* child : transform_->Children()) {
    child->gameObject()->template VisitDown<T>(includeInactive, visit);
  }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  // Depth first, this object before its children; stop at the first hit.
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    if (!includeInactive && !go->activeInHierarchy_) continue;
    if ((found = go->GetComponent<T>())) return found;
    const auto& kids = go->transform_->Children();
    // Pushed in reverse so the first child is popped first: with children A and B, B goes in
    // before A, and A's whole branch is searched before B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitDown<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return true;
  });
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->Parent()) {
    const GameObject* go = t->gameObject();
    // Skips rather than stops, because an inactive object can have active ancestors: from an
    // inactive button under an active panel, the panel's component is still found.
    if (!includeInactive && !go->activeInHierarchy_) continue;
    if (T* found = go->GetComponent<T>()) return found;
  }
  return nullptr;
}

// These forward to the owning object and dereference gameObject_ unchecked, so a component needs
// an owner before they are called; AddComponent constructs it before attaching it.
template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

namespace detail {
// All live game objects in creation order (null entries are destroyed ones).
const std::vector<std::unique_ptr<GameObject>>& AllGameObjects();
bool IsInLoadedScene(const GameObject& go);
}  // namespace detail

template <typename T>
T* Object::FindObjectOfType(bool includeInactive) {
  for (auto& go : detail::AllGameObjects()) {
    // Destroyed objects leave null slots until the registry is compacted, and an object whose
    // OnDestroy is running is present but dead.
    if (!go || !go->IsAlive() || !detail::IsInLoadedScene(*go)) continue;
    if (!includeInactive && !go->ActiveInHierarchy()) continue;
    for (auto& c : go->Components()) {
      auto* t = dynamic_cast<T*>(c.get());
      if (!t || !c->IsAlive()) continue;
      // An active object can still carry a disabled component, so the component is checked on its
      // own.
      if (!includeInactive && !c->IsActiveAndEnabled()) continue;
      return t;
    }
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (auto& go : detail::AllGameObjects()) {
    if (!go || !go->IsAlive() || !detail::IsInLoadedScene(*go)) continue;
    if (!includeInactive && !go->ActiveInHierarchy()) continue;
    for (auto& c : go->Components()) {
      auto* t = dynamic_cast<T*>(c.get());
      if (t && c->IsAlive() && (includeInactive || c->IsActiveAndEnabled())) out.push_back(t);
    }
  }
  return out;
}

}  // namespace engine
