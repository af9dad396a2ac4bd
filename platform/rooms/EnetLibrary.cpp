/*
 * Runs enet_initialize once for all callers and keeps its result, so a failed start is not tried
 * again.
 */
#include "platform/rooms/EnetLibrary.h"

#include <cstdlib>
#include <mutex>

#include <enet/enet.h>

namespace platform::rooms {

bool EnetLibrary::Start() {
  static std::once_flag once;
  static bool started = false;
  std::call_once(once, [] {
    started = enet_initialize() == 0;
    if (started) std::atexit(enet_deinitialize);
  });
  return started;
}

}  // namespace platform::rooms
