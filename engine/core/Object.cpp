/*
 * Gives each object an id and a shared life token, and forwards destruction to ObjectLifecycle.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {
std::atomic<int> g_nextId{1};
}

Object::Object(std::string name)
    : name_(std::move(name)), id_(g_nextId++), life_(std::make_shared<detail::Life>()) {
  life_->object = this;
}

// Holders of the shared token can outlive the object and then read null from it.
Object::~Object() { life_->object = nullptr; }

void Object::Destroy(Object* object, float delay) { ObjectLifecycle::ScheduleDestroy(object, delay); }

void Object::DestroyImmediate(Object* object) { ObjectLifecycle::DestroyNow(object); }

void Object::DontDestroyOnLoad(Object* object) {
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  }
  if (!go || !go->IsAlive()) return;
  // The root is moved, not the object itself, so passing a child keeps its whole tree.
  SceneManager::MoveGameObjectToScene(go->transform()->Root()->gameObject(), SceneManager::PersistentScene());
}

}  // namespace engine
