#include "driving/mirrors/MirrorFloor.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/device/SystemInfo.h"

namespace driving {

void MirrorFloor::Start() {
  const int memory = engine::SystemInfo::SystemMemorySize();
  if (memory < kLeastMemoryMb) gameObject()->SetActive(false);
  engine::Debug::Log(engine::Str(memory, " MB"));
}

}  // namespace driving
