#pragma once
// Screenshots of windowed tests: the frame captured into the test's data folder (and
// copied to $LANESHIFT_SHOT_DIR when it is set, to look at), and pixel counts of it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/render/ImageFile.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestEngine.h"

namespace testsupport {

// Captures the next frame as `name`; null (with a failure) when it was not written.
inline std::shared_ptr<engine::Texture2D> CaptureFrame(engine::test::TestEngine& t, const char* name, int width) {
  const auto file = t.DataPath() / name;
  bool written = false;
  engine::ScreenCapture::CaptureScreenshot(file, [&](bool ok) { written = ok; });
  t.Step();
  EXPECT_TRUE(written);
  if (const char* keep = std::getenv("LANESHIFT_SHOT_DIR")) {
    std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  auto image = engine::ImageFile::Load(file);
  EXPECT_NE(image, nullptr);
  if (image) {
    EXPECT_EQ(image->Width(), width);
  }
  return image;
}

// Pixels of a block (x0, y0 from the bottom left, inclusive) that pass the test.
inline int CountPixels(const engine::Texture2D& image, int x0, int y0, int x1, int y1,
                       const std::function<bool(engine::Color32)>& test) {
  int n = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) n += test(image.GetPixel(x, y)) ? 1 : 0;
  }
  return n;
}

}  // namespace testsupport
