#pragma once
// RenderTexture: a texture cameras draw into (Camera::SetTargetTexture) and
// materials sample like any other. Create makes its GPU copy (a camera that draws
// into an uncreated texture creates it); Release frees it. The size may change at
// any time: a created texture is made again at the new size on its next use.
// Headless runs only keep the flags and sizes.

#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  // Sizes below 1 become 1; depth is the depth buffer's bits (0 for none, else 24).
  RenderTexture(int width, int height, int depth = 24);
  ~RenderTexture() override;
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }
  void SetSize(int width, int height);
  int Depth() const { return depth_; }

  // False (logged) when the GPU copy cannot be made; always true headless.
  bool Create();
  void Release();
  bool IsCreated() const { return created_; }

  // The pixels of the GPU copy (RGBA8, rows bottom to top); null headless or
  // while the texture is not created.
  std::shared_ptr<Texture2D> ReadPixels();

 private:
  int depth_;
  bool created_ = false;
};

}  // namespace engine
