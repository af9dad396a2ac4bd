#pragma once
// AsyncOperationHandleExtension: ties the instances the remote content catalogue makes
// to the objects that use them, so each instance is given back to the catalogue once,
// when its object is destroyed (for example when a ride's scene is unloaded):
//
//   auto* car = catalog.Instantiate("PlayerCars/rookie");
//   AsyncOperationHandleExtension::BindSelf(car);
//
// A bind to a missing object or release event gives the instance back at once and
// throws std::invalid_argument.

#include <memory>

#include "content/remote/IReleaseEvent.h"
#include "platform/content/RemoteContentCatalog.h"

namespace engine {
class GameObject;
}

namespace content {

class AsyncOperationHandleExtension {
 public:
  using InstanceHandle = platform::RemoteContentCatalog::InstanceHandle;

  // Gives the handle's instance back when `object` is destroyed.
  static std::shared_ptr<InstanceHandle> BindInstanceTo(std::shared_ptr<InstanceHandle> handle,
                                                        engine::GameObject* object);
  static std::shared_ptr<InstanceHandle> BindInstanceTo(std::shared_ptr<InstanceHandle> handle,
                                                        IReleaseEvent* releaseEvent);
  // Once the handle completes, its instance is given back when it is itself destroyed.
  static std::shared_ptr<InstanceHandle> AutoRelease(std::shared_ptr<InstanceHandle> handle);
  static engine::GameObject* BindSelf(engine::GameObject* object);

  // The object's release event, added when it has none.
  static IReleaseEvent* ReleaseEventOf(engine::GameObject* object);
};

}  // namespace content
