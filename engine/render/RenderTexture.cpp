/*
 * Keeps the size, depth and created flag of a texture that can be drawn into, and leaves the GPU
 * work to detail functions.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/GpuResources.h"
#include "engine/render/Graphics.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth)
    : Texture(std::max(width, 1), std::max(height, 1)), depth_(depth > 0 ? 24 : 0) {}

RenderTexture::~RenderTexture() = default;  // Texture frees the GPU copy

void RenderTexture::SetSize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // An unchanged size returns before the version is raised, so repeated calls do not mark the GPU
  // copy as outdated.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  ++version_;
}

bool RenderTexture::Create() {
  created_ = true;
  return detail::PrepareRenderTexture(*this);
}

void RenderTexture::Release() {
  // The handle is passed on before it is zeroed. Size and depth stay, so Create can follow.
  detail::ReleaseGpuTexture(NativeHandle(), this);
  SetNativeHandle(0);
  created_ = false;
}

std::shared_ptr<Texture2D> RenderTexture::ReadPixels() {
  return created_ ? detail::ReadRenderTexture(*this) : nullptr;
}

}  // namespace engine
