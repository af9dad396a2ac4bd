// A room ride drawn in a real window: another player's car, in its owner's paint,
// drives ahead of the player's car with its name tag over it. Skipped without a
// display; CTest runs it again under a virtual X server. With LANESHIFT_SHOT_DIR
// set, the picture is also written there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "driving/car/Car.h"
#include "driving/car/PlayerCarTemplates.h"
#include "driving/cars/CarResource.h"
#include "driving/maps/MapSceneBuilder.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/TestDisplay.h"
#include "engine/ui/Text.h"
#include "framework/data/ColorUtils.h"
#include "garage/tuning/SpecsTuningHandler.h"
#include "multiplayer/replica/MPShare.h"
#include "multiplayer/replica/PlayerPointerView.h"
#include "multiplayer/replica/ReplicaCarTemplates.h"
#include "tests/multiplayer/RoomTestSession.h"
#include "tests/support/WindowShots.h"

namespace multiplayer {
namespace {

using engine::Vector3;
using platform::rooms::Quat;
using platform::rooms::Vec3;

// Compares channels with each other and not with one exact colour, so shaded paint still counts.
// For example (200, 60, 180) passes, as 60 is below both 100 and 90, while a grey of (150, 150,
// 150) fails, as 150 is not below 75.
bool IsMagenta(const engine::Color32& p) { return p.r > 120 && p.b > 120 && p.g < p.r / 2 && p.g < p.b / 2; }
bool IsWhite(const engine::Color32& p) { return p.r > 215 && p.g > 215 && p.b > 215; }

// Counts matching pixels with x1 and y1 excluded. The box is clamped to the image, so one around a
// point near the edge is cut: x from -30 to 90 reads columns 0 to 89. A box wholly outside gives
// 0.
int Count(const engine::Texture2D& image, int x0, int y0, int x1, int y1, bool (*match)(const engine::Color32&)) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(image.Height(), y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(image.Width(), x1); ++x) n += match(image.GetPixel(x, y));
  }
  return n;
}

TEST(WindowedRoomRideTest, AnotherPlayersCarDrivesAheadInItsPaintWithItsNameTag) {
  testing::RoomTestSession s;
  // Without a window the test is skipped, unless the run requires a display; then it fails.
  if (!engine::test::TestDisplay::Open(640, 360)) {
    if (engine::test::TestDisplay::Required()) FAIL() << "the window does not open";
    GTEST_SKIP() << "no display";
  }
  s.PrepareRide();
  // With no traffic, no other car can cover the rival or add pixels to the counts.
  s.systems->choices->SetTrafficAmount(0);
  ASSERT_TRUE(s.Connect());
  auto& rival = s.AddPeer("Rival");
  ASSERT_TRUE(s.CreateRoom("ride") && s.PeerJoins(rival, "ride") && s.RoomOf(2));
  s.network->isMultiplayer = true;
  engine::SceneManager::LoadScene("Lakeside");
  // The pointer is tested first because there is no player car until the map has made one. The
  // longer time-out leaves room for the countdown.
  ASSERT_TRUE(s.Pump([] { return driving::Car::player && !driving::Car::player->IsCountingDown(); }, 20000));
  driving::Car& car = *driving::Car::player;

  // The rival's car: announced in magenta, then streamed 14 m ahead of the player's.
  const std::int32_t viewId = rival.client.LocalActor() * 1000 + 1;
  const std::int32_t magenta = framework::ColorUtils::EncodeSDR_RGBA({1.0f, 0.0f, 1.0f, 1.0f});
  ASSERT_TRUE(rival.client.OpRaiseEvent(1, {Vec3{}, Quat{0, 0, 0, 1}, viewId, std::string("coupe"), 0.1f, magenta, magenta,
                                            magenta, std::string()},
                                        true));
  // Works out the place anew from the player's car at each call, so the rival keeps its 14 m lead
  // while that car drives. The view id must be the announced one for the state to reach the
  // replica.
  auto stream = [&] {
    const engine::Transform* t = car.transform();
    const Vector3 at = t->Position() + t->Forward() * 14.0f + t->Right() * 1.5f;
    const engine::Quaternion r = t->Rotation();
    rival.client.SendStreams({{viewId,
                               {Vec3{0, 0, 0}, Quat{r.x, r.y, r.z, r.w}, Vec3{at.x, at.y, at.z}, 2500.0f, 0.0f, 0.0f,
                                car.closestDistance.x + 214.0f, true, false, false, false}}});
  };
  MPShare* replica = nullptr;
  ASSERT_TRUE(s.Pump([&] {
    stream();
    // The player's own car may carry a share too, so a replica counts only when it is remote, has
    // its player and has received a state.
    for (MPShare* share : engine::Object::FindObjectsOfType<MPShare>()) {
      if (share->remote && share->player && share->HasReceivedState()) replica = share;
    }
    return replica != nullptr;
  }));
  // Sixty rounds of about 16 ms, each with a fresh state, give the replica about a second to
  // settle into place before the picture.
  for (int i = 0; i < 60; ++i) {
    stream();
    s.Pump([] { return false; }, 16);
  }
  PlayerPointerView* tag = replica->GetComponentInChildren<PlayerPointerView>();
  ASSERT_NE(tag, nullptr);
  ASSERT_TRUE(tag->m_playerNameText);
  EXPECT_EQ(tag->m_playerNameText->text(), "Rival");

  const auto image = shots::CaptureWindow(s.engine, "room-ride.png");
  ASSERT_NE(image, nullptr);

  // Where the rival's car and its tag are on the screen (rows count from the bottom).
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const Vector3 body = camera->WorldToScreenPoint(replica->transform()->Position());
  const Vector3 name = camera->WorldToScreenPoint(tag->m_playerNameText->transform()->Position());
  // A point behind the camera can also project onto the screen, so the depth is checked before x
  // and y are used.
  ASSERT_GT(body.z, 0.0f) << "in front of the camera";
  const int bx = static_cast<int>(body.x), by = static_cast<int>(body.y);
  const int nx = static_cast<int>(name.x), ny = static_cast<int>(name.y);
  // The box is 120 by 80 pixels, or 9600, and more than 40 must match: enough to show the paint
  // without fixing the car's exact outline.
  EXPECT_GT(Count(*image, bx - 60, by - 40, bx + 60, by + 40, &IsMagenta), 40) << "the rival's paint";
  EXPECT_GT(Count(*image, nx - 60, ny - 20, nx + 60, ny + 20, &IsWhite), 10) << "the name tag";
  EXPECT_GT(ny, by) << "the tag floats above the car";
}

}  // namespace
}  // namespace multiplayer
