/*
 * Empties the member event before raising it, so a second OnDestroy finds no listeners.
 */
#include "content/remote/ComponentReleaseEvent.h"

namespace content {

void ComponentReleaseEvent::OnDestroy() {
  engine::Event<> released = std::move(released_);
  released_ = {};
  released.Invoke();
}

}  // namespace content
