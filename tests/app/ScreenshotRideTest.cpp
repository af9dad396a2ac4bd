// `laneshift --scene Lakeside --car rookie --screenshot FILE` under a display, with
// the near chase view chosen: the ride's first frames show the player's car from
// behind, on the road, under the sky.
// Skipped without a display; CTest runs it again under a virtual X server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/PlayerPrefs.h"
#include "engine/render/ImageFile.h"
#include "engine/testing/TestDisplay.h"
#include "engine/testing/TestEngine.h"
#include "engine/window/Window.h"

namespace {

TEST(ScreenshotRideTest, TheFollowViewShowsTheCarOnTheRoad) {
  if (!engine::Window::HasDisplay()) {
    if (engine::test::TestDisplay::Required()) FAIL() << "no display";
    GTEST_SKIP() << "no display";
  }
  engine::test::TestEngine t;  // for its temporary folder
  const auto data = t.DataPath() / "data";
  {
    // The player chose the near chase view in an earlier ride.
    engine::PlayerPrefs::Open(data / "prefs.db");
    engine::PlayerPrefs::SetInt("camType", 1);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Open(t.DataPath() / "prefs.db");
  }
  auto shot = t.DataPath() / "ride.png";
  std::string command = std::string("'") + LANESHIFT_BINARY + "' --scene Lakeside --car rookie --seed 3 --screenshot '" +
                        shot.string() + "' --data '" + data.string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  auto image = engine::ImageFile::Load(shot);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->Width(), 1280);
  ASSERT_EQ(image->Height(), 720);

  // The car's red paint in the lower middle, the grey road beside it, the sky above.
  // Rows count from the image's bottom.
  auto car = image->GetPixel(640, 140);
  SCOPED_TRACE(testing::Message() << "car " << int(car.r) << " " << int(car.g) << " " << int(car.b));
  EXPECT_GT(car.r, 2 * car.g);
  EXPECT_GT(car.r, 2 * car.b);
  auto road = image->GetPixel(240, 80);
  SCOPED_TRACE(testing::Message() << "road " << int(road.r) << " " << int(road.g) << " " << int(road.b));
  EXPECT_NEAR(road.r, road.g, 20);
  EXPECT_NEAR(road.g, road.b, 20);
  EXPECT_LT(road.r, 160);
  auto sky = image->GetPixel(640, 660);
  EXPECT_GT(sky.b, sky.r);
}

}  // namespace
