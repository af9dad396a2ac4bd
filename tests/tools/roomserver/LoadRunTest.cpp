// A short run of the room load benchmark's simulation: rooms fill, every stream is
// relayed to the room's other players, within the bandwidth goal.

#include "tools/roomserver/LoadRun.h"

#include <gtest/gtest.h>

#include "tests/support/RoomTestServers.h"

namespace roomserver {
namespace {

TEST(LoadRunTest, AShortLoadRelaysEveryStreamWithinTheBandwidthGoal) {
  roomtest::InProcessRoomServer server;
  ASSERT_TRUE(server.Started());
  LoadOptions options;
  options.port = server.Port();
  options.rooms = 2;
  options.seconds = 1.5;
  options.threads = 2;
  const LoadResult r = LoadRun::Run(options);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.players, 8);
  // About 30 streams a second each, every one to the three others.
  EXPECT_GT(r.streamsSent, 8u * 30u);
  // Streams travel on the unreliable channel: an emulated run, several times slower,
  // drops more of them late, but most still arrive.
  EXPECT_GT(r.deliveredShare, roomtest::kSlowdown > 1 ? 0.5 : 0.9);
  EXPECT_LE(r.deliveredShare, 1.0);
  EXPECT_LT(r.bytesPerPlayerPerSecond, 20.0 * 1024.0);
  EXPECT_GT(r.relayP99Ms, 0.0);
}

}  // namespace
}  // namespace roomserver
