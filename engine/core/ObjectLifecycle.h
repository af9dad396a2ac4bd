#pragma once
// Engine-internal: ownership of game objects, the lifecycle rules and the lists
// the frame loop walks. Game code does not call this directly.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// Components that receive FixedUpdate/Update/LateUpdate, ordered by execution
// order then creation. Safe against changes while it is being walked.
class UpdateList {
 public:
  void Add(Component* c);
  void Remove(Component* c);
  template <typename F>
  void ForEach(F&& f) {
    Flush();
    ++walking_;
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (Component* c = items_[i]) f(c);
    }
    --walking_;
  }
  std::size_t Size() const { return items_.size() + pending_.size(); }
  void Clear();

 private:
  void Flush();
  std::vector<Component*> items_;
  std::vector<Component*> pending_;
  bool holes_ = false;
  int walking_ = 0;
};

class ObjectLifecycle {
 public:
  // Ownership.
  static GameObject* Register(std::unique_ptr<GameObject> go);
  static const std::vector<std::unique_ptr<GameObject>>& All();
  static void SetScene(GameObject* root, int sceneHandle) { root->SetSceneRecursive(sceneHandle); }

  // Lifecycle transitions.
  static void Activate(Component* c);
  static void Deactivate(Component* c);
  static void HierarchyActiveChanged(GameObject* go);
  static void ScheduleDestroy(Object* object, float delay);
  static void DestroyNow(Object* object);

  // While a batch is open, waking is deferred until the outermost batch closes,
  // so objects built together can find each other in Awake.
  static void BeginAwakeBatch();
  static void EndAwakeBatch();

  // Frame loop.
  static void RunPendingStarts();
  static void ForEachLive(const std::function<void(Component*)>& f);
  // Calls the hook on every running component that has started.
  static void RunPhase(void (Component::*hook)());
  static UpdateList& Live();
  static void ProcessDestroys();  // due destroys, then compaction
  static void DestroyScene(int sceneHandle);
  static void DestroyAll();

  // Runs a hook of a component, logging an exception instead of letting it escape.
  static void Call(Component* c, void (Component::*hook)());
  static void CallGuarded(const std::function<void()>& f);
};

// RAII form of Begin/EndAwakeBatch.
class AwakeBatch {
 public:
  AwakeBatch() { ObjectLifecycle::BeginAwakeBatch(); }
  ~AwakeBatch() { ObjectLifecycle::EndAwakeBatch(); }
  AwakeBatch(const AwakeBatch&) = delete;
  AwakeBatch& operator=(const AwakeBatch&) = delete;
};

}  // namespace engine
