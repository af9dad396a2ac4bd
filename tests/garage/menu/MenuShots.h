#pragma once
// Screenshots of the menu's window tests: a capture of the next frame (kept in
// LANESHIFT_SHOT_DIR when it is set) and the share of a box's pixels near a colour.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/ImageFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestEngine.h"

namespace garage::test {

inline std::shared_ptr<engine::Texture2D> Capture(engine::test::TestEngine& t, const std::filesystem::path& file) {
  bool written = false;
  engine::ScreenCapture::CaptureScreenshot(file, [&](bool ok) { written = ok; });
  t.Step();
  EXPECT_TRUE(written);
  if (const char* keep = std::getenv("LANESHIFT_SHOT_DIR"); keep && written) {
    std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  return written ? engine::ImageFile::Load(file) : nullptr;
}

// The share of pixels in the box (image rows from the top) close to the colour.
inline float Share(const engine::Texture2D& image, int x0, int y0, int x1, int y1, engine::Color colour,
                   int tolerance = 40) {
  const engine::Color32 c(colour);
  const int height = image.Height();
  int hits = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const engine::Color32 p = image.GetPixel(x, height - 1 - y);
      hits += std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
      ++all;
    }
  }
  return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

}  // namespace garage::test
