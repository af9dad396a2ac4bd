/*
 * Builds game objects, attaches components to them and finds them by name or tag. ObjectLifecycle
 * takes ownership of each new object, and the object owns its components. Slot 0 of components_
 * holds the transform that transform_ points to; Create sets this up and ReplaceTransform
 * preserves it. The searches walk ObjectLifecycle's list and pass over empty slots, dead objects
 * and objects outside a loaded scene.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace detail {
int CreationSceneHandle();  // SceneManager.cpp
}

GameObject::GameObject(std::string name) : Object(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* go = ObjectLifecycle::Register(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
  go->sceneHandle_ = detail::CreationSceneHandle();
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = go;
  go->transform_ = transform.get();
  // Stored directly rather than through Attach, so the transform is not passed to
  // ObjectLifecycle::Activate.
  go->components_.push_back(std::move(transform));
  if (parent) go->transform_->SetParent(parent, false);
  return go;
}

void GameObject::SetActive(bool active) {
  // Setting the same value again, or changing an object that is being destroyed, does nothing, so
  // the hierarchy is told of real changes only.
  if (activeSelf_ == active || dying_) return;
  activeSelf_ = active;
  ObjectLifecycle::HierarchyActiveChanged(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  // Comes last so that the component already has its owner and its place in the list when it is
  // activated.
  ObjectLifecycle::Activate(c);
  return c;
}

// Puts the replacement in the old transform's place with the same local pose, children and parent.
// Every link to the old one must be moved before slot 0 is overwritten, since that destroys it;
// pointers to it kept elsewhere dangle afterwards.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
  Transform* old = transform_;
  replacement->gameObject_ = this;
  replacement->localPosition_ = old->localPosition_;
  replacement->localRotation_ = old->localRotation_;
  replacement->localScale_ = old->localScale_;
  replacement->children_ = std::move(old->children_);
  old->children_.clear();
  for (Transform* child : replacement->children_) child->parent_ = replacement.get();
  Transform* parent = old->parent_;
  if (parent) {
    auto& siblings = parent->children_;
    for (auto& s : siblings) {
      // Swapped in place, so the object keeps its position among its siblings.
      if (s == old) s = replacement.get();
    }
  }
  replacement->parent_ = parent;
  old->parent_ = nullptr;
  transform_ = replacement.get();
  components_[0] = std::move(replacement);  // the old transform is released here
  transform_->MarkDirty();
}

void GameObject::SetSceneRecursive(int handle) {
  sceneHandle_ = handle;
  for (Transform* child : transform_->Children()) child->gameObject()->SetSceneRecursive(handle);
}

// Answers the first match in list order, or null. Without includeInactive an object that is active
// itself but sits under an inactive parent is skipped, because the test uses activeInHierarchy_.
GameObject* GameObject::Find(std::string_view name, bool includeInactive) {
  for (auto& go : ObjectLifecycle::All()) {
    if (!go || !go->IsAlive() || go->Name() != name || !detail::IsInLoadedScene(*go)) continue;
    if (includeInactive || go->activeInHierarchy_) return go.get();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag, bool includeInactive) {
  for (auto& go : ObjectLifecycle::All()) {
    if (!go || !go->IsAlive() || go->tag_ != tag || !detail::IsInLoadedScene(*go)) continue;
    if (includeInactive || go->activeInHierarchy_) return go.get();
  }
  return nullptr;
}

// Applies the same filter as FindWithTag but collects every match; no match gives an empty vector.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag, bool includeInactive) {
  std::vector<GameObject*> out;
  for (auto& go : ObjectLifecycle::All()) {
    if (!go || !go->IsAlive() || go->tag_ != tag || !detail::IsInLoadedScene(*go)) continue;
    if (includeInactive || go->activeInHierarchy_) out.push_back(go.get());
  }
  return out;
}

}  // namespace engine
