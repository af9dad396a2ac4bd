#pragma once
// Screenshots in windowed tests: the next frame captured to a PNG file and read
// back, and the share of its pixels in a box that are close to a colour.

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/testing/TestEngine.h"

namespace screenshots {

inline std::shared_ptr<engine::Texture2D> Capture(engine::test::TestEngine& t, const std::filesystem::path& file) {
  bool written = false;
  engine::ScreenCapture::CaptureScreenshot(file, [&](bool ok) { written = ok; });
  t.Step();
  EXPECT_TRUE(written);
  return written ? engine::ImageFile::Load(file) : nullptr;
}

// The share of pixels in the box (image rows counted from the top) close to the colour.
inline float Share(const engine::Texture2D& image, int x0, int y0, int x1, int y1, engine::Color colour,
                   int tolerance = 40) {
  const engine::Color32 c(colour);
  int hits = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const engine::Color32 p = image.GetPixel(x, image.Height() - 1 - y);
      hits += std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
      ++all;
    }
  }
  return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

}  // namespace screenshots
