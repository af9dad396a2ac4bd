/*
 * Asks a NetworkManager that has joined no room for its state, for a room property and for cars.
 * With templates registered and no connection made, the spawn call is expected to log an error and
 * leave no object behind.
 */
#include <gtest/gtest.h>

#include "driving/car/PlayerCarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestEngine.h"
#include "multiplayer/NetworkManager.h"

namespace multiplayer {
namespace {

TEST(NetworkManagerTest, OutsideARoomItAnswersAsOutsideAndSendsNothing) {
  engine::test::TestEngine t;
  driving::PlayerCarTemplates::Register();
  auto* network = engine::GameObject::Create("systems")->AddComponent<NetworkManager>();
  EXPECT_FALSE(network->isMultiplayer);
  EXPECT_FALSE(network->IsConnectedAndReady());
  EXPECT_FALSE(network->IsMasterClient());
  EXPECT_EQ(network->PlayerCountInRoom(), -1);
  EXPECT_EQ(network->PlayerNumberSlots(), 1);
  // Both fallbacks are tried, since a fixed true or false answer would pass for one of them.
  for (bool fallback : {false, true}) {
    EXPECT_EQ(NetworkManager::GetRoomProperty("pFF", fallback), fallback);
  }
  EXPECT_TRUE(network->SpawnBots(2).empty());
  // No object id outside a room: the car is not made and nothing is sent.
  network->SpawnPlayer("rookie", 0.2f, {1, 0.5f, 0, 1}, {}, {}, "default");
  EXPECT_TRUE(t.HasLog("Failed to allocate a ViewId.", engine::LogType::Error));
  // A frame runs before the search, so a car made with a delay would be found too.
  t.Step(1);
  EXPECT_EQ(engine::GameObject::Find("rookie"), nullptr);
}

}  // namespace
}  // namespace multiplayer
