// The player car in a room ride: the master's placement, the respawn after a crash
// with its ghost mode, the values the replicas read, and the room's events that end
// the ride.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "driving/car/Car.h"
#include "driving/car/PlayerCarTemplates.h"
#include "driving/cars/CarResource.h"
#include "driving/maps/MapSceneBuilder.h"
#include "driving/roads/Pathwright.h"
#include "driving/roads/VertexPath.h"
#include "driving/traffic/Traffic.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "garage/tuning/SpecsTuningHandler.h"
#include "multiplayer/Reconnection.h"
#include "multiplayer/replica/MPShare.h"
#include "multiplayer/replica/ReplicaCarTemplates.h"
#include "platform/network/NetworkView.h"
#include "tests/multiplayer/RoomTestSession.h"

namespace multiplayer {
namespace {

using driving::Car;
using platform::RoomNetwork;
using testing::RoomTestSession;

// A room ride on Lakeside with one other player; `masterIsLocal` picks who created the room.
struct RoomRide {
  RoomTestSession s;
  roomtest::RecordingClient* peer = nullptr;
  bool ok = true;

  explicit RoomRide(bool masterIsLocal) {
    s.PrepareRide();
    ok = s.Connect();
    peer = &s.AddPeer("Other");
    if (masterIsLocal) {
      ok = ok && s.CreateRoom("ride") && s.PeerJoins(*peer, "ride");
    } else {
      ok = ok && s.PeerCreates(*peer, "ride") && s.JoinRoom("ride");
    }
    ok = ok && s.RoomOf(2);
    s.network->isMultiplayer = true;
    engine::SceneManager::LoadScene("Lakeside");
    ok = ok && s.Pump([] { return Car::player && !Car::player->IsCountingDown() && !Car::player->firstStart; });
  }
  Car& car() { return *Car::player; }
  driving::VertexPath& path() { return car().traffic->path->Path(); }
  // A crash against a traffic car.
  void Crash() {
    driving::Bot* bot = car().traffic->trafficCars.front().Get();
    engine::Collision hit;
    hit.rigidbody = bot->r.Get();
    hit.collider = bot->col.Get();
    hit.impulse = {0, 0, 10};
    hit.relativeVelocity = {0, 0, 30};
    car().OnCollisionEnter(hit);
  }
};

TEST(CarInRoomTest, ACrashRespawnsTheCarASecondLaterWithItsRideAndAGhostUntilClear) {
  RoomRide ride(true);
  ASSERT_TRUE(ride.ok);
  Car& car = ride.car();
  // The owner's values for the replicas, every frame.
  for (int frame = 0; frame < 5; ++frame) ride.s.Pump([] { return false; }, 0);
  ASSERT_NE(car.mPShare, nullptr);
  EXPECT_FLOAT_EQ(car.mPShare->closestDistance, car.closestDistance.x + 200.0f);
  EXPECT_FLOAT_EQ(car.mPShare->rpm, car.rpm);
  EXPECT_FALSE(car.mPShare->remote);

  car.score = 1234;
  car._overtakeCount = 3;
  ride.Crash();
  ASSERT_TRUE(car.crash);
  ride.s.StepSeconds(0.95);
  EXPECT_TRUE(car.crash);
  // The respawn waits a second of real time: read the placement on the frame it happens,
  // before the car has driven on from it.
  for (int frame = 0; frame < 600 && car.crash; ++frame) ride.s.Step(1);
  EXPECT_FALSE(car.crash);
  EXPECT_EQ(car.score, 1234);
  EXPECT_EQ(car._overtakeCount, 3);
  // It comes back on a vertex of the road, the one of its closest distance.
  const driving::VertexPath& road = ride.path();
  int vertex = 0;
  for (int i = 1; i < road.NumPoints(); ++i) {
    if (engine::Vector3::Distance(car.transform()->Position(), road.GetPositionAtIndex(i)) <
        engine::Vector3::Distance(car.transform()->Position(), road.GetPositionAtIndex(vertex))) {
      vertex = i;
    }
  }
  EXPECT_NEAR(engine::Vector3::Distance(car.transform()->Position(), road.GetPositionAtIndex(vertex)), 0.0f, 0.01f);
  // Something stands where the car came back: it stays a ghost until that is gone.
  engine::GameObject* blocker = engine::GameObject::Create("blocker");
  blocker->SetLayer(engine::LayerMask::NameToLayer("traffic"));
  blocker->transform()->SetPosition(road.GetPositionAtIndex(vertex));
  blocker->AddComponent<engine::BoxCollider>()->SetSize({3, 3, 3});
  ASSERT_TRUE(ride.s.Pump([&] { return car.isResetMode; }));
  EXPECT_EQ(car.colExt->gameObject()->Layer(), engine::LayerMask::NameToLayer("Reset"));
  ride.s.StepSeconds(2.0);
  EXPECT_TRUE(car.isResetMode) << "still blocked";
  engine::Object::Destroy(blocker);
  ASSERT_TRUE(ride.s.Pump([&] { return !car.isResetMode; }));
  EXPECT_EQ(car.colExt->gameObject()->Layer(), engine::LayerMask::NameToLayer("player"));

  // The other player heard the ghost mode begin and end, on the car's object.
  const int viewId = car.GetComponent<platform::NetworkView>()->ViewID();
  ASSERT_TRUE(ride.s.Pump([&] { return ride.peer->rpcs.size() >= 2; }));
  EXPECT_EQ(ride.peer->rpcs[0].viewId, viewId);
  EXPECT_EQ(ride.peer->rpcs[0].method, "RPC_PlayerResetMode");
  EXPECT_EQ(std::get<bool>(ride.peer->rpcs[0].args[0]), true);
  EXPECT_EQ(std::get<bool>(ride.peer->rpcs[1].args[0]), false);
  EXPECT_TRUE(ride.s.network->isMultiplayer);
}

TEST(CarInRoomTest, TheMastersPlacementIsWrappedOntoTheRoadAndARejoinsReplayRestartsNothing) {
  RoomRide ride(false);
  ASSERT_TRUE(ride.ok);
  // The map scene carries the reconnection.
  ASSERT_NE(engine::GameObject::Find("Reconnection"), nullptr);
  const float length = ride.path().length;
  const int restarts = Car::RestartCounter;
  // The master's own car and its placement, far beyond the road's length.
  const std::int32_t carId = ride.peer->client.LocalActor() * 1000 + 1;
  ride.peer->client.OpRaiseEvent(1,
                                 {platform::rooms::Vec3{}, platform::rooms::Quat{0, 0, 0, 1}, carId,
                                  std::string("coupe"), 0.1f, std::int32_t(-1), std::int32_t(-1), std::int32_t(-1),
                                  std::string()},
                                 true);
  ride.peer->client.OpRaiseEvent(3, {length * 3.0f + 120.0f, ride.car().traffic->isFlipped()}, true);
  ASSERT_TRUE(ride.s.Pump([&] { return Car::RestartCounter == restarts + 1; }));
  EXPECT_NEAR(ride.car().closestDistance.x, 120.0f, 2.0f);
  ASSERT_NE(RoomNetwork::FindView(carId), nullptr);

  // Placements from anyone but the master, or with a distance that is no number, are dropped.
  platform::rooms::EventMsg forged;
  forged.code = 3;
  forged.sequence = 1000000;
  forged.sender = RoomNetwork::Client().LocalActor();
  forged.payload = {50.0f, false};
  ride.s.network->OnEvent(forged);
  forged.sender = ride.peer->client.LocalActor();
  forged.payload = {std::numeric_limits<float>::quiet_NaN(), false};
  ride.s.network->OnEvent(forged);
  EXPECT_EQ(Car::RestartCounter, restarts + 1);

  // A drop and a rejoin: the room's cache replays both events; neither repeats.
  const int actor = RoomNetwork::Client().LocalActor();
  ride.s.server->Command("drop ride " + std::to_string(actor) + " 0");
  ASSERT_TRUE(ride.s.Pump([] { return !RoomNetwork::Client().InRoom(); }, 6000));
  ASSERT_TRUE(ride.s.Pump([] { return RoomNetwork::Client().InRoom(); }, 6000));
  ride.s.PumpFor(100);
  EXPECT_EQ(Car::RestartCounter, restarts + 1);
  EXPECT_EQ(engine::Object::FindObjectsOfType<MPShare>().size(),
            static_cast<std::size_t>(1 + 1 + ride.car().traffic->trafficCars.size()));
  EXPECT_TRUE(ride.s.engine.HasLog("exists already; its spawn is not repeated"));
}

TEST(CarInRoomTest, TheRideEndsWithTheResultsWhenTheMasterLeaves) {
  RoomRide ride(false);
  ASSERT_TRUE(ride.ok);
  Car& car = ride.car();
  ride.peer->client.OpLeaveRoom(false);
  ASSERT_TRUE(ride.s.Pump([&] { return !ride.s.network->isMultiplayer; }));
  ride.s.StepSeconds(1.4);
  EXPECT_FALSE(car.RestartPanel->ActiveSelf());
  ride.s.StepSeconds(0.2);
  EXPECT_TRUE(car.RestartPanel->ActiveSelf());
  EXPECT_TRUE(car._isMultiplayerGame);
  // The restart buttons are absent from a room ride.
  EXPECT_FALSE(car.restartPanelRestartButton->ActiveSelf());
}

TEST(CarInRoomTest, TheMastersRideEndsWhenTheLastOtherLeavesAndAnyRideOnADisconnect) {
  {
    RoomRide ride(true);
    ASSERT_TRUE(ride.ok);
    ride.peer->client.OpLeaveRoom(true);
    ASSERT_TRUE(ride.s.Pump([&] { return !ride.s.network->isMultiplayer; }));
    ride.s.StepSeconds(1.6);
    EXPECT_TRUE(ride.car().RestartPanel->ActiveSelf());
  }
  {
    RoomRide ride(false);
    ASSERT_TRUE(ride.ok);
    ride.s.network->DisconnectFromServer();
    ASSERT_TRUE(ride.s.Pump([&] { return !ride.s.network->isMultiplayer; }));
    ride.s.StepSeconds(1.6);
    EXPECT_TRUE(ride.car().RestartPanel->ActiveSelf());
  }
}

}  // namespace
}  // namespace multiplayer
