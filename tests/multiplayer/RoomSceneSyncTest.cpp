// The room's scene sync: the others follow the master's map, only a map of the game,
// and the room's messages wait for the new scene (or flow again when a load fails).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driving/car/PlayerCarTemplates.h"
#include "driving/cars/CarResource.h"
#include "driving/maps/MapSceneBuilder.h"
#include "content/scenes/LoadingScreenLayout.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "multiplayer/MPSceneLoadOperation.h"
#include "multiplayer/NetworkConstant.h"
#include "multiplayer/RoomSceneSync.h"
#include "multiplayer/replica/ReplicaCarTemplates.h"
#include "platform/network/NetworkView.h"
#include "platform/network/RoomNetwork.h"
#include "tests/multiplayer/RoomTestSession.h"

namespace multiplayer {
namespace {

using platform::RoomNetwork;
using platform::rooms::Quat;
using platform::rooms::RoomValue;
using platform::rooms::Vec3;
using testing::RoomTestSession;

// Keeps the room events the game's side hears.
struct EventLog : platform::rooms::RoomClientListener {
  std::vector<int> codes;
  // The network is handed this object's own address, so the log has to stay where it was made
  // until the destructor takes it off again.
  EventLog() { RoomNetwork::AddCallbackTarget(this); }
  ~EventLog() override { RoomNetwork::RemoveCallbackTarget(this); }
  void OnEvent(const platform::rooms::EventMsg& e) override { codes.push_back(e.code); }
};

// The local player in the room of a master peer.
struct FollowerRoom {
  RoomTestSession s;
  roomtest::RecordingClient* master = nullptr;
  std::vector<std::string> told;
  // Kept as a member because the same handler object is passed again to unsubscribe. It captures
  // this, so the struct must not be copied or moved while subscribed.
  RoomSceneSync::Handler handler = [this](std::string scene) { told.push_back(scene); };

  // The peer creates the room before the local player joins, which makes the peer the master and
  // the local player the follower. An ASSERT cannot be used in a constructor, so each step's
  // result is gathered in ok and the tests check it first. The handler is subscribed last, once
  // both players are seen in the room.
  FollowerRoom() {
    driving::MapSceneBuilder::RegisterMapScenes();
    ok = s.Connect();
    master = &s.AddPeer("Master");
    ok = ok && s.PeerCreates(*master, "sync") && s.JoinRoom("sync") && s.RoomOf(2);
    RoomSceneSync::SubscribeStartLoadLevel(handler);
  }
  // Sends the value as the master, then pumps until the follower's own copy of the room properties
  // holds it. False means it did not arrive before the time-out. True says nothing about the
  // handler, which is why callers pump a little longer before they look at told.
  bool SetScene(const RoomValue& value) {
    master->client.OpSetRoomProperties({{NetworkConstant::CURRENT_SCENE, value}});
    return s.Pump([&] {
      const auto& props = RoomNetwork::Client().CurrentRoom()->customProperties;
      auto it = props.find(NetworkConstant::CURRENT_SCENE);
      return it != props.end() && it->second == value;
    });
  }
  // This initializer runs before the constructor's body although it stands below it, so the
  // results the body assigns are kept.
  bool ok = true;
};

TEST(RoomSceneSyncTest, OthersAreToldOnlyOfAMapOfTheGameThatIsNotTheirScene) {
  FollowerRoom room;
  ASSERT_TRUE(room.ok);
  struct Case {
    RoomValue value;
    bool told;
  };
  // Lakeside has to stay last: the check after the loop relies on it still being the room's scene.
  const std::vector<Case> cases = {
      {std::int32_t(2), false},           // a built-in scene index: never followed
      {std::string("Menu"), false},       // a scene, but no map
      {std::string("../Maps/Lakeside"), false},
      {std::string("Lakeside"), true},
  };
  for (const Case& c : cases) {
    room.told.clear();
    ASSERT_TRUE(room.SetScene(c.value));
    room.s.PumpFor(20);
    EXPECT_EQ(room.told.size(), c.told ? 1u : 0u) << platform::rooms::ToDebugString(c.value);
  }
  // Switching the sync on in the room checks again.
  room.told.clear();
  // Switching off first makes the next call a real change. No frame is pumped before the
  // expectation, so the handler must be called within the switch itself.
  RoomNetwork::SetAutomaticallySyncScene(false);
  RoomNetwork::SetAutomaticallySyncScene(true);
  EXPECT_EQ(room.told, std::vector<std::string>{"Lakeside"});
  // The scene it is in already: nothing.
  engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("Riverbend"));
  // Cleared after the active scene has changed, so that just the Riverbend property can fill it.
  room.told.clear();
  ASSERT_TRUE(room.SetScene(std::string("Riverbend")));
  room.s.PumpFor(20);
  EXPECT_TRUE(room.told.empty());
}

TEST(RoomSceneSyncTest, EventsOfTheFirstLoadedWaitForTheNewSceneAndAFailedLoadLetsThemFlow) {
  FollowerRoom room;
  ASSERT_TRUE(room.ok);
  driving::TrafficCarTemplates::Register();
  driving::PlayerCarTemplates::Register();
  ReplicaCarTemplates::Register();
  auto rookie = driving::CarResource::Load("Cars/rookie");
  room.s.systems->choices->SetCarConfig(std::make_shared<driving::CarConfig>(rookie->config()));
  std::vector<std::string> build = {"TestScene"};
  // Cuts the five characters of the folder prefix: "Maps/Lakeside" becomes "Lakeside", the form in
  // which scenes are loaded and compared here.
  for (const auto& map : engine::Resources::List("Maps")) build.push_back(map.substr(5));
  engine::SceneManager::SetBuildList(build);
  EventLog heard;

  // A load that fails: what waited is handled at once.
  room.s.network->LoadScene("Nowhere");
  EXPECT_FALSE(RoomNetwork::IsMessageQueueRunning());
  // Raised while the queue is stopped, so the log can hear it only after the failed load has set
  // the queue running again.
  room.master->client.OpRaiseEvent(9, {}, false);
  ASSERT_TRUE(room.s.Pump([&] { return !heard.codes.empty(); }));
  EXPECT_TRUE(RoomNetwork::IsMessageQueueRunning());
  EXPECT_TRUE(room.s.engine.HasLog("Failed to load scene at address: Nowhere"));

  // The master loads the map and spawns its car at once; the follower loads when told
  // and meets the spawn only in the map scene.
  RoomSceneSync::UnsubscribeStartLoadLevel(room.handler);
  // The recording handler is swapped for one that really loads. It refers to room and is a local
  // itself, so it is unsubscribed at the end of the test, before either goes away.
  RoomSceneSync::Handler follow = [&room](std::string scene) { room.s.network->LoadScene(scene); };
  RoomSceneSync::SubscribeStartLoadLevel(follow);
  // The id is built from the owner's actor number: actor 1 gives 1001, actor 2 gives 2001.
  const std::int32_t carId = room.master->client.LocalActor() * 1000 + 1;
  // The property goes out before the spawn event, so the follower is told to load first. Were the
  // spawn handled before the load, the replica would belong to the old scene and the scene check
  // below would fail.
  room.master->client.OpSetRoomProperties({{NetworkConstant::CURRENT_SCENE, std::string("Lakeside")}});
  room.master->client.OpRaiseEvent(1,
                                   {Vec3{0, 0, 0}, Quat{0, 0, 0, 1}, carId, std::string("coupe"), 0.1f, std::int32_t(-1),
                                    std::int32_t(-1), std::int32_t(-1), std::string()},
                                   true);
  ASSERT_TRUE(room.s.Pump([] { return engine::SceneManager::GetActiveScene().Name() == "Lakeside"; }));
  ASSERT_TRUE(room.s.Pump([&] { return RoomNetwork::FindView(carId) != nullptr; }));
  room.s.PumpFor(50);
  // Looked up again after the extra frames instead of keeping an earlier pointer, which also shows
  // that the replica outlived the end of the load.
  platform::NetworkView* replica = RoomNetwork::FindView(carId);
  ASSERT_NE(replica, nullptr);
  EXPECT_EQ(replica->gameObject()->GetScene().Name(), "Lakeside");
  EXPECT_TRUE(RoomNetwork::IsMessageQueueRunning());
  RoomSceneSync::UnsubscribeStartLoadLevel(follow);
}

TEST(MPSceneLoadOperationTest, TheLoadPassesThroughAnEmptySceneWithItsProgressSteps) {
  engine::test::TestEngine t;
  // Declared after the engine, so it is destroyed first, while the engine still exists.
  driving::testing::TestSystems systems;
  auto rookie = driving::CarResource::Load("Cars/rookie");
  systems.choices->SetCarConfig(std::make_shared<driving::CarConfig>(rookie->config()));
  driving::TrafficCarTemplates::Register();
  driving::PlayerCarTemplates::Register();
  std::vector<std::string> build = {"TestScene"};
  for (const std::string& map : driving::MapSceneBuilder::RegisterMapScenes()) build.push_back(map);
  engine::SceneManager::SetBuildList(build);

  auto operation = std::make_shared<MPSceneLoadOperation>("Highland");
  MPSceneLoadOperation& op = *operation;
  EXPECT_EQ(op.Description(), "Load level...");
  std::vector<float> seen;
  std::vector<std::string> scenes;  // every scene loaded on any frame
  engine::Task task = op.Load();
  // The limit of 200 frames turns a stuck load into a failed assertion instead of an endless loop.
  for (int frame = 0; frame < 200 && !op.IsDone(); ++frame) {
    // Keeps a value only when it differs from the last one: readings of 0.5, 0.5, 0.65 are stored
    // as 0.5, 0.65. The first reading comes before any step, so it is the progress Load has set by
    // the time it returns.
    if (seen.empty() || seen.back() != op.Progress()) seen.push_back(op.Progress());
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i) {
      scenes.push_back(engine::SceneManager::GetSceneAt(i).Name());
    }
    t.Step(1);
  }
  // The loop ends before reading the progress of a finished operation, so seen holds no value from
  // after the end.
  ASSERT_TRUE(op.IsDone());
  EXPECT_FALSE(op.Failed());
  // The operation reports done before its task is checked; one more frame lets the coroutine run
  // to its end.
  t.Step(1);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_FALSE(task.IsFaulted());
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.65f, 0.95f}));
  // The empty scene is gone again by the end, so it can be found only in the names gathered frame
  // by frame.
  EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Empty"), scenes.end());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Highland");
  EXPECT_TRUE(RoomNetwork::IsMessageQueueRunning());
}

TEST(MPSceneLoadOperationTest, TheRoomsLevelLoadRunsOnTheLoadingScreenWhichHidesASecondAfter) {
  RoomTestSession s;
  auto rookie = driving::CarResource::Load("Cars/rookie");
  s.systems->choices->SetCarConfig(std::make_shared<driving::CarConfig>(rookie->config()));
  driving::TrafficCarTemplates::Register();
  driving::PlayerCarTemplates::Register();
  engine::SceneManager::SetBuildList(driving::MapSceneBuilder::RegisterMapScenes());
  // The screen is built under the Systems object before the load starts, since LoadScene is
  // expected to show it at once.
  content::LoadingScreen* screen =
      content::LoadingScreenLayout::Build(engine::GameObject::Find("Systems")->transform());
  ASSERT_TRUE(s.Connect());
  ASSERT_TRUE(s.CreateRoom("screen"));
  s.network->LoadScene("Riverbend");
  EXPECT_TRUE(screen->IsShown());
  ASSERT_TRUE(s.Pump([] { return engine::SceneManager::GetActiveScene().Name() == "Riverbend"; }));
  // The active scene changes before the screen goes: it is still up here, and 1.2 s covers the
  // second it stays.
  EXPECT_TRUE(screen->IsShown());
  s.engine.StepSeconds(1.2);
  EXPECT_FALSE(screen->IsShown());

  // A level the build cannot load: the screen does not stay up over it.
  s.network->LoadScene("Nowhere");
  s.engine.StepSeconds(1.5);
  EXPECT_FALSE(screen->IsShown());
  EXPECT_TRUE(s.engine.HasLog("MPSceneLoadOperation: the scene Nowhere"));
  // The load passes through the empty scene before it tries the map, so a failure leaves the
  // player there and not in Riverbend.
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Empty");
}

}  // namespace
}  // namespace multiplayer
