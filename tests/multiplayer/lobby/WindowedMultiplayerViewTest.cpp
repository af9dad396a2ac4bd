// The multiplayer view drawn in a real window: the view once connected, with the
// server's status, and a private room's lobby with two players in it. Skipped
// without a display; CTest runs it again under a virtual X server. With
// LANESHIFT_SHOT_DIR set, the pictures are also written there.

#include <gtest/gtest.h>

#include "engine/testing/TestDisplay.h"
#include "garage/menu/MenuLayout.h"
#include "tests/multiplayer/lobby/MultiplayerMenuScene.h"
#include "tests/support/WindowShots.h"

namespace multiplayer {
namespace {

using garage::MenuLayout;
using shots::CaptureWindow;
using testing::MultiplayerMenuScene;

constexpr int kWidth = 960;
constexpr int kHeight = 540;
const engine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

bool OpenWindow() {
  if (engine::test::TestDisplay::Open(kWidth, kHeight)) return true;
  if (engine::test::TestDisplay::Required()) ADD_FAILURE() << "the window does not open";
  return false;
}

TEST(WindowedMultiplayerViewTest, TheViewShowsTheServersStatusAndTheWaysIntoAGame) {
  MultiplayerMenuScene s(false);
  if (!OpenWindow()) GTEST_SKIP() << "no display";
  s.Load();
  ASSERT_TRUE(s.EnterConnected());
  // The status refreshes at once when enabled.
  s.Object("ServerStatus")->SetActive(false);
  s.Object("ServerStatus")->SetActive(true);
  s.menu.engine.Step(1);
  ASSERT_EQ(s.TextOf("RegionText"), "eu");
  s.menu.StepFor(0.5);
  auto shot = CaptureWindow(s.menu.engine, "multiplayer-view.png");
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(shots::ShareOf(*shot, 340, 210, 620, 260, MenuLayout::kAccent), 0.6f) << "the yellow quick game button";
  EXPECT_GT(shots::ShareOf(*shot, 330, 292, 630, 335, MenuLayout::kButton, 20), 0.5f) << "create a room";
  EXPECT_GT(shots::ShareOf(*shot, 330, 362, 630, 405, MenuLayout::kButton, 20), 0.5f) << "join by code";
  const float title = shots::ShareOf(*shot, 330, 25, 630, 70, kWhite, 30);
  EXPECT_GT(title, 0.05f) << "the title's letters";
  EXPECT_LT(title, 0.7f);
  EXPECT_GT(shots::ShareOf(*shot, 185, 462, 212, 480, MenuLayout::kAccent, 60), 0.05f) << "the region in the status panel";
  EXPECT_GT(shots::ShareOf(*shot, 260, 80, 460, 110, kWhite, 30), 0.05f) << "the nickname's label";
  EXPECT_EQ(s.menu.engine.CountLogs(engine::LogType::Error), 0);
}

TEST(WindowedMultiplayerViewTest, APrivateRoomsLobbyWithTwoPlayersShowsItsCodeSeatsAndStart) {
  MultiplayerMenuScene s(false);
  if (!OpenWindow()) GTEST_SKIP() << "no display";
  s.Load();
  ASSERT_TRUE(s.EnterConnected());
  s.Tap("CreatePrivateButton");
  ASSERT_TRUE(s.Pump([&] { return s.OnTop("MapSelectionView"); }));
  s.Tap("GoButton");
  ASSERT_TRUE(s.Pump([&] { return s.Shown("RoomView") && s.OnTop("MultiplayerView"); }));
  // The guest joins once the server holds the room under the code on screen.
  ASSERT_TRUE(s.Pump([&] { return s.Local().InRoom() && s.Local().CurrentRoom()->name == s.TextOf("RoomCodeText"); }));
  auto& guest = s.AddPeer("Guest");
  ASSERT_TRUE(guest.client.IsConnectedAndReady());
  guest.client.OpJoinRoom(s.TextOf("RoomCodeText"));
  ASSERT_TRUE(s.Pump([&] { return s.Network()->PlayerCountInRoom() == 2; }));
  guest.client.OpSetPlayerProperties({{"pr", true}});
  ASSERT_TRUE(s.Pump([&] { return s.Shown("StartButton"); }));
  s.menu.StepFor(0.5);
  auto shot = CaptureWindow(s.menu.engine, "private-room.png");
  ASSERT_NE(shot, nullptr);
  const float code = shots::ShareOf(*shot, 280, 195, 680, 240, MenuLayout::kAccent, 50);
  EXPECT_GT(code, 0.05f) << "the room's code in yellow";
  EXPECT_LT(code, 0.7f);
  // Two seats taken, two all but empty.
  EXPECT_GT(shots::ShareOf(*shot, 345, 265, 375, 300, kWhite, 20), 0.9f) << "seat 1";
  EXPECT_GT(shots::ShareOf(*shot, 425, 265, 455, 300, kWhite, 20), 0.9f) << "seat 2";
  EXPECT_GT(shots::ShareOf(*shot, 505, 265, 535, 300, MenuLayout::kDialog, 20), 0.9f) << "seat 3";
  EXPECT_GT(shots::ShareOf(*shot, 585, 265, 615, 300, MenuLayout::kDialog, 20), 0.9f) << "seat 4";
  EXPECT_GT(shots::ShareOf(*shot, 390, 410, 570, 460, MenuLayout::kAccent), 0.5f) << "the master's start";
  EXPECT_GT(shots::ShareOf(*shot, 264, 348, 292, 374, MenuLayout::kButton, 20), 0.5f) << "the collision rule's box";
  EXPECT_EQ(s.menu.engine.CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace multiplayer
