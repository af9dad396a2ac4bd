// `laneshift --scene RenderDemo --screenshot FILE` under a display: the frame is
// written, is not blank, and shows the demo's box in its colour in the middle. So is
// the last frame of a run that --seconds ends. Skipped without a display; CTest runs
// it again under a virtual X server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "app/RenderDemo.h"
#include "engine/render/ImageFile.h"
#include "engine/testing/TestDisplay.h"
#include "engine/testing/TestEngine.h"
#include "engine/window/Window.h"

namespace {

void ExpectTheBoxOverTheSky(const std::string& run) {
  engine::test::TestEngine t;  // for its temporary folder
  auto shot = t.DataPath() / "shot.png";
  std::string command = std::string("'") + LANESHIFT_BINARY + "' --scene RenderDemo " + run + " --screenshot '" +
                        shot.string() + "' --data '" + (t.DataPath() / "data").string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  auto image = engine::ImageFile::Load(shot);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->Width(), 1280);
  ASSERT_EQ(image->Height(), 720);

  // Not blank: sky, horizon, box faces and smoke give many colours.
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image->Height(); y += 8) {
    for (int x = 0; x < image->Width(); x += 8) {
      auto p = image->GetPixel(x, y);
      colours.insert(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b);
    }
  }
  EXPECT_GT(colours.size(), 50u);

  // The box sits in the middle: its paint's hue, whatever the light does to its
  // brightness (a little slack for the bluish ambient light).
  using Paint = app::RenderDemoColors;
  for (auto [x, y] : {std::pair{640, 360}, {600, 340}, {680, 380}}) {
    auto p = image->GetPixel(x, y);
    SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y << ": " << int(p.r) << " " << int(p.g) << " " << int(p.b));
    EXPECT_GT(p.r, 80);
    EXPECT_NEAR(static_cast<float>(p.g) / p.r, Paint::boxG / Paint::boxR, 0.1f);
    EXPECT_NEAR(static_cast<float>(p.b) / p.r, Paint::boxB / Paint::boxR, 0.1f);
  }
  // The sky above it is not.
  auto sky = image->GetPixel(640, 700);
  EXPECT_GT(sky.b, sky.r);
}

TEST(ScreenshotTest, RenderDemoFrameShowsTheBoxOverTheSky) {
  if (!engine::Window::HasDisplay()) {
    if (engine::test::TestDisplay::Required()) FAIL() << "no display";
    GTEST_SKIP() << "no display";
  }
  for (const char* run : {"", "--seconds 1"}) {
    SCOPED_TRACE(run);
    ExpectTheBoxOverTheSky(run);
  }
}

}  // namespace
