#pragma once
// Engine-internal: destructors of textures and meshes hand their GPU copies back
// to the renderer here. Safe from any thread and without a window: the copies are
// freed with the next frame (a handle of 0 is ignored).

#include <cstdint>

namespace engine::detail {

void ReleaseGpuTexture(std::uintptr_t handle, const void* owner);
void ReleaseGpuMesh(std::uintptr_t handle, const void* owner);

}  // namespace engine::detail
