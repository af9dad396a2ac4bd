/*
 * Switches its own object off at start when the device's memory is below the limit, and logs the
 * memory size either way.
 */
#include "driving/mirrors/MirrorFloor.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/device/SystemInfo.h"
#include "framework/logging/WYNDebugExtensions.h"

namespace driving {

void MirrorFloor::Start() {
  const int memory = engine::SystemInfo::SystemMemorySize();
  if (memory < kLeastMemoryMb) gameObject()->SetActive(false);
  framework::WYNDebugExtensions::Log(framework::WYNDebug::Game, engine::Str(memory, " MB"));
}

}  // namespace driving
