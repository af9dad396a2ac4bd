#pragma once
// ExecuteEvents: delivers an event to the handler components of an object (see
// EventHandlers.h). A handler that throws is logged; the others still run.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ExecuteEvents {
 public:
  // Whether an active and enabled component of `go` implements H.
  template <typename H>
  static bool CanHandle(const GameObject* go) {
    if (!go || !go->ActiveInHierarchy()) return false;
    for (auto& c : go->Components()) {
      if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
    }
    return false;
  }

  // Calls `fn` on every handler of `go`; answers whether there was one.
  template <typename H, typename D>
  static bool Execute(GameObject* go, D& data, void (H::*fn)(D&)) {
    if (!go || !go->ActiveInHierarchy()) return false;
    std::vector<Ref<Component>> handlers;
    for (auto& c : go->Components()) {
      if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) handlers.emplace_back(c.get());
    }
    for (auto& ref : handlers) {
      Component* c = ref.Get();
      if (!c || !c->IsActiveAndEnabled()) continue;
      try {
        (dynamic_cast<H*>(c)->*fn)(data);
      } catch (...) {
        Debug::LogException(std::current_exception());
      }
    }
    return !handlers.empty();
  }

  // The first object from `go` up through its parents that handles H.
  template <typename H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->Parent()) {
      if (CanHandle<H>(t->gameObject())) return t->gameObject();
    }
    return nullptr;
  }

  // Delivers to GetEventHandler<H>(go) and answers it.
  template <typename H, typename D>
  static GameObject* ExecuteHierarchy(GameObject* go, D& data, void (H::*fn)(D&)) {
    GameObject* handler = GetEventHandler<H>(go);
    if (handler) Execute(handler, data, fn);
    return handler;
  }
};

}  // namespace engine
