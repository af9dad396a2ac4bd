/*
 * Keeps pixels in one byte vector, four bytes each and row after row, so pixel (x, y) starts at
 * byte (y * width + x) * 4. Reads outside the image take the nearest edge pixel, while writes
 * outside it are dropped. Writes leave the version alone, so a batch of them needs a closing Apply
 * before the GPU copy follows.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "engine/render/GpuResources.h"

namespace engine {

Texture::~Texture() { detail::ReleaseGpuTexture(native_, this); }

// Sizes below 1 become 1, so the clamp ranges in GetPixel are never empty.
Texture2D::Texture2D(int width, int height, Color32 fill)
    : Texture(std::max(1, width), std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

Color32 Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  return Color32(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

void Texture2D::SetPixelsRect(int x, int y, int w, int h, const std::uint8_t* rgba) {
  for (int row = 0; row < h; ++row) {
    int ty = y + row;
    if (ty < 0 || ty >= height_) continue;
    for (int col = 0; col < w; ++col) {
      int tx = x + col;
      if (tx < 0 || tx >= width_) continue;
      // The source offset counts clipped columns too: with x = -1 and w = 3, column 1 lands at tx
      // 0 and still reads source pixel 1.
      const std::uint8_t* src = rgba + (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)) * 4;
      std::memcpy(&pixels_[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(tx)) * 4], src, 4);
    }
  }
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
  static const std::shared_ptr<Texture2D> white = std::make_shared<Texture2D>(1, 1);
  return white;
}

}  // namespace engine
