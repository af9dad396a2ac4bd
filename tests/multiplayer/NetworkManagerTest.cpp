#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"
#include "multiplayer/NetworkManager.h"

namespace multiplayer {
namespace {

TEST(NetworkManagerTest, OfflineItIsNeverInARoom) {
  engine::test::TestEngine t;
  auto* network = engine::GameObject::Create("systems")->AddComponent<NetworkManager>();
  EXPECT_FALSE(network->isMultiplayer);
  EXPECT_FALSE(network->IsConnectedAndReady());
  EXPECT_FALSE(network->IsMasterClient());
  EXPECT_EQ(network->PlayerCountInRoom(), -1);
  for (bool fallback : {false, true}) {
    EXPECT_EQ(NetworkManager::GetRoomProperty("pFF", fallback), fallback);
  }
  EXPECT_TRUE(network->SpawnBots(2).empty());
  network->SpawnPlayer("sport", 0.2f, {1, 0.5f, 0, 1}, {}, {}, "default");
  EXPECT_TRUE(t.HasLog("Failed to allocate a ViewId.", engine::LogType::Error));
  network->ConnectToMasterServer();
  EXPECT_TRUE(t.HasLog("the room service is not available", engine::LogType::Warning));
  EXPECT_FALSE(network->IsConnected());
}

}  // namespace
}  // namespace multiplayer
