/*
 * Saves a small image as PNG and loads it back, then checks that file errors and headless
 * screenshots are reported through return values, a callback and the log. Each test writes under
 * its own engine's data path.
 */
#include "engine/render/ImageFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestEngine.h"

namespace engine {
namespace {

TEST(ImageFileTest, PngRoundTripKeepsPixelsAndRowOrder) {
  test::TestEngine t;
  Texture2D image(3, 2, Color32(0, 0, 0, 255));
  // Two different corners are marked so that a flipped row or column order shows up; the
  // half-transparent one also proves that alpha survives.
  image.SetPixel(0, 0, Color32(255, 0, 0, 255));    // bottom-left
  image.SetPixel(2, 1, Color32(0, 0, 255, 128));    // top-right
  auto path = t.DataPath() / "image.png";
  ASSERT_TRUE(ImageFile::SavePng(image, path));
  auto loaded = ImageFile::Load(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width(), 3);
  EXPECT_EQ(loaded->Height(), 2);
  EXPECT_EQ(loaded->Pixels(), image.Pixels());

  EXPECT_EQ(ImageFile::Load(t.DataPath() / "missing.png"), nullptr);
  EXPECT_FALSE(ImageFile::SavePng(image, t.DataPath() / "no-such-folder" / "x.png"));
  // One error for the failed load and one for the failed save.
  EXPECT_EQ(t.CountLogs(LogType::Error), 2);
}

TEST(ImageFileTest, HeadlessScreenshotsFailAtTheEndOfTheFrame) {
  test::TestEngine t;
  auto path = t.DataPath() / "shot.png";
  int calls = 0;
  bool written = true;
  ScreenCapture::CaptureScreenshot(path, [&](bool ok) {
    ++calls;
    written = ok;
  });
  // The second frame shows that the callback is not repeated.
  t.Step(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(written);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(t.HasLog("headless", LogType::Error));
}

}  // namespace
}  // namespace engine
