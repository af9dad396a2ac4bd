/*
 * Schedules the destruction with the delay that seconds holds at the call.
 */
#include "framework/timing/DestroyWithDelay.h"

#include "engine/core/GameObject.h"

namespace framework {

void DestroyWithDelay::OnStart() { engine::Object::Destroy(gameObject(), seconds); }

}  // namespace framework
