/*
 * Hooks the return of catalogue instances onto release events. BindInstanceTo serves an instance
 * used by another object: it notes the instance's id when the handle completes and gives back both
 * instance and handle when the event is raised. AutoRelease and BindSelf tie an instance to its
 * own destruction and give back the instance alone. ReleaseEventOf supplies the event for binds to
 * an object.
 */
#include "content/remote/AsyncOperationHandleExtension.h"

#include <stdexcept>

#include "content/remote/ComponentReleaseEvent.h"
#include "engine/core/GameObject.h"

namespace content {
namespace {

using platform::RemoteContentCatalog;

// Gives the instance back once, whatever raises the event. By id: a destroyed object's
// handles already read empty when its release event runs.
void ReleaseOnce(IReleaseEvent* releaseEvent, int instanceId) {
  // The flag lives on the heap so that copies of the listener share it; a flag captured by value
  // would be separate in each copy.
  auto done = std::make_shared<bool>(false);
  releaseEvent->Released() += [done, instanceId] {
    if (*done) return;
    *done = true;
    RemoteContentCatalog::Instance().ReleaseInstance(instanceId);
  };
}

// An id of 0 means that no instance was noted, and the handle's result is asked instead. A noted
// id is preferred because it still works after the instance is destroyed, when the result reads
// empty. The handle is released last, after its result has been read.
void GiveBack(const std::shared_ptr<AsyncOperationHandleExtension::InstanceHandle>& handle, int instanceId) {
  if (!handle) return;
  if (instanceId != 0) {
    RemoteContentCatalog::Instance().ReleaseInstance(instanceId);
  } else if (handle->Result() && *handle->Result()) {
    RemoteContentCatalog::Instance().ReleaseInstance(handle->Result()->Get());
  }
  handle->Release();
}

}  // namespace

IReleaseEvent* AsyncOperationHandleExtension::ReleaseEventOf(engine::GameObject* object) {
  if (!object) return nullptr;
  // The first component that implements IReleaseEvent is reused, so several binds to one object
  // share one event.
  for (engine::Component* component : object->GetComponents<engine::Component>()) {
    if (auto* releaseEvent = dynamic_cast<IReleaseEvent*>(component)) return releaseEvent;
  }
  return object->AddComponent<ComponentReleaseEvent>();
}

std::shared_ptr<AsyncOperationHandleExtension::InstanceHandle> AsyncOperationHandleExtension::BindInstanceTo(
    std::shared_ptr<InstanceHandle> handle, engine::GameObject* object) {
  if (!object) {
    // The handle is given back before the throw, so the caller has nothing left to release.
    GiveBack(handle, 0);
    throw std::invalid_argument("object is null so the handle can't be bound and will be released immediately.");
  }
  return BindInstanceTo(std::move(handle), ReleaseEventOf(object));
}

std::shared_ptr<AsyncOperationHandleExtension::InstanceHandle> AsyncOperationHandleExtension::BindInstanceTo(
    std::shared_ptr<InstanceHandle> handle, IReleaseEvent* releaseEvent) {
  if (!releaseEvent) {
    GiveBack(handle, 0);
    throw std::invalid_argument("releaseEvent is null so the handle can't be bound and will be released immediately.");
  }
  // Shared by the two listeners below: completion writes the id and release reads it.
  auto instanceId = std::make_shared<int>(0);
  handle->OnHandleCompleted([instanceId](platform::ContentHandle& h) {
    auto& typed = static_cast<InstanceHandle&>(h);
    if (typed.Result() && *typed.Result()) *instanceId = typed.Result()->Get()->GetInstanceID();
  });
  auto done = std::make_shared<bool>(false);
  // The listener holds the handle, which keeps it alive until the event lets go of its listeners.
  releaseEvent->Released() += [handle, instanceId, done] {
    if (*done) return;
    *done = true;
    GiveBack(handle, *instanceId);
  };
  return handle;
}

std::shared_ptr<AsyncOperationHandleExtension::InstanceHandle> AsyncOperationHandleExtension::AutoRelease(
    std::shared_ptr<InstanceHandle> handle) {
  handle->OnHandleCompleted([](platform::ContentHandle& h) {
    auto& typed = static_cast<InstanceHandle&>(h);
    // A load that ended without an instance binds nothing. The test also keeps BindSelf from
    // throwing inside the completion callback.
    if (typed.Result() && *typed.Result()) BindSelf(typed.Result()->Get());
  });
  return handle;
}

engine::GameObject* AsyncOperationHandleExtension::BindSelf(engine::GameObject* object) {
  if (!object) throw std::invalid_argument("object is null so the instance can't be bound.");
  // The id is read now, while the object is alive. Each call adds a listener with its own flag, so
  // an instance should be bound only once.
  ReleaseOnce(ReleaseEventOf(object), object->GetInstanceID());
  return object;
}

}  // namespace content
