#pragma once
// Textures: RGBA8 pixels kept on the CPU side, uploaded to the GPU by the renderer
// when a window is there (headless runs keep only the pixels).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace engine {

enum class FilterMode : int { Point = 0, Bilinear = 1 };
enum class WrapMode : int { Repeat = 0, Clamp = 1 };

class Texture {
 public:
  // Hands the GPU copy back to the renderer.
  virtual ~Texture();
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  FilterMode Filter() const { return filter_; }
  void SetFilter(FilterMode mode) { filter_ = mode; ++version_; }
  WrapMode Wrap() const { return wrap_; }
  void SetWrap(WrapMode mode) { wrap_ = mode; ++version_; }
  // Bumped on every change the GPU copy must follow.
  std::uint64_t Version() const { return version_; }
  // The renderer's handle for this texture (0 while none is made).
  std::uintptr_t NativeHandle() const { return native_; }
  void SetNativeHandle(std::uintptr_t handle) { native_ = handle; }

 protected:
  Texture(int width, int height) : width_(width), height_(height) {}
  int width_;
  int height_;
  std::uint64_t version_ = 1;

 private:
  std::string name_;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Clamp;
  std::uintptr_t native_ = 0;
};

// A texture whose pixels the game writes (glyph atlases, generated images).
class Texture2D : public Texture {
 public:
  Texture2D(int width, int height, Color32 fill = Color32(255, 255, 255, 255));

  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 color);
  // Writes a w x h block of RGBA8 bytes (rows bottom to top) at (x, y).
  void SetPixelsRect(int x, int y, int w, int h, const std::uint8_t* rgba);
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // Marks the pixels changed since the last upload.
  void Apply() { ++version_; }

  // A shared 1x1 white texture for untextured drawing.
  static const std::shared_ptr<Texture2D>& White();

 private:
  std::vector<std::uint8_t> pixels_;  // RGBA8, rows bottom to top
};

}  // namespace engine
