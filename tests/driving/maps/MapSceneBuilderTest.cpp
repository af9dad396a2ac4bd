// Every map's scene, built from its data, holds what the traffic and the player car look up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "driving/car/Car.h"
#include "driving/car/PlayerCarTemplates.h"
#include "driving/cars/CarResource.h"
#include "driving/driver/GameController.h"
#include "driving/maps/MapSceneBuilder.h"
#include "driving/traffic/Traffic.h"
#include "driving/traffic/TrafficCarTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/driving/traffic/TrafficTestRide.h"

namespace driving {
namespace {

using engine::GameObject;

// Loads each registered map in turn and looks up its objects by the names and tags the ride uses.
// Renaming one of them in the scene builder fails here, with the map's name in the trace.
TEST(MapSceneBuilderTest, EveryMapSceneHoldsTheRideContract) {
  engine::test::TestEngine engine;
  testing::TestSystems systems;
  auto rookie = CarResource::Load("Cars/rookie");
  ASSERT_NE(rookie, nullptr);
  // The car choice and both sets of templates have to be in place before the first scene loads,
  // because the scene brings in the chosen car and the traffic as it starts.
  systems.choices->SetCarConfig(std::make_shared<CarConfig>(rookie->config()));
  TrafficCarTemplates::Register();
  PlayerCarTemplates::Register();
  const std::vector<std::string> maps = MapSceneBuilder::RegisterMapScenes();
  // There has to be one scene for each entry under Maps; a map that failed to register would
  // otherwise just be missing from the loop and go unchecked.
  ASSERT_EQ(maps.size(), engine::Resources::List("Maps").size());
  for (const std::string& map : maps) {
    SCOPED_TRACE(map);
    // Emptied for each map, so that the log check at the end blames the map that logged the error.
    engine.ClearLogs();
    engine::SceneManager::LoadScene(map);
    engine.Step(1);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), map);

    // The map's data is read again on its own and compared with the live scene, so changing a
    // map's numbers needs no change here.
    const MapSceneConfig data = MapSceneConfig::Load(map);
    GameObject* owner = GameObject::FindWithTag("Traffic");
    ASSERT_NE(owner, nullptr);
    const Traffic* traffic = owner->GetComponent<Traffic>();
    ASSERT_NE(traffic, nullptr);
    EXPECT_EQ(traffic->botsAmount, data.botsAmount);
    EXPECT_EQ(traffic->avSpeed, data.avSpeed);
    EXPECT_EQ(traffic->night, data.night);
    // The lines are in ascending order, so the first is the smallest, and it has to lie below
    // zero.
    EXPECT_LT(traffic->lines[0], 0.0f);
    EXPECT_TRUE(std::is_sorted(traffic->lines.begin(), traffic->lines.end()));
    // The traffic holds one car more than the data asks for: a botsAmount of 10 would give 11.
    EXPECT_EQ(static_cast<int>(traffic->trafficCars.size()), data.botsAmount + 1);
    EXPECT_EQ(traffic->bonuses.size(), 5u);

    // The lookup includes inactive objects, as does the one for the names below, because parts of
    // the interface such as RestartPanel start switched off.
    for (const char* tag : {"pathOrig", "pathFlip", "UIManager"}) {
      EXPECT_NE(GameObject::FindWithTag(tag, true), nullptr) << tag;
    }
    ASSERT_NE(engine::Camera::Main(), nullptr);
    EXPECT_NE(GameObject::Find("Directional Light")->GetComponent<engine::Light>(), nullptr);
    EXPECT_NE(GameObject::Find("GameController"), nullptr);

    for (const char* name : {"AvailableCars",
                             "MainPanel",
                             "SteeringTypePanel",
                             "PausePanel",
                             "RestartPanel",
                             "touchSteeringPanel",
                             "gyroSteeringPanel",
                             "sliderSteeringPanel",
                             "wheelSteeringPanel",
                             "SteeringWheel",
                             "SteeringSlider",
                             "handbrakeButton",
                             "masterLeftGameText",
                             "allPlayersLeftGameText",
                             "pausePanelRestartButton",
                             "restartPanelRestartButton",
                             "rightScoreTransform",
                             "leftScoreTransform",
                             "txtCoinsBonus",
                             "maxPowerBonus",
                             "noTrafficBonus",
                             "x2Bonus",
                             "txtDriftScore",
                             "scoreMultiplierTxt",
                             "musicVolumeSlider",
                             "gameVolumeSlider"}) {
      EXPECT_NE(GameObject::Find(name, true), nullptr) << name;
    }
    // For these the object alone is not enough, as it must carry a Text too. The assertion on the
    // object comes first because the next line dereferences it.
    for (const char* name :
         {"txtSpeed", "txtSpeedUnits", "txtScore", "txtDriftScore", "scoreMultiplierTxt", "txtRestartHighScore",
          "txtRestartSpeed", "txtRestartHighSpeed", "txtRestartDrift", "txtRestartHighDrift", "txtLScore", "txtRScore",
          "txtRestartScore", "txtStartCounter", "txtCoinsBonus"}) {
      GameObject* go = GameObject::Find(name, true);
      ASSERT_NE(go, nullptr) << name;
      EXPECT_NE(go->GetComponent<engine::Text>(), nullptr) << name;
    }
    // The object is found by this exact spelling, so correcting it here alone would break the
    // lookup.
    GameObject* tachometer = GameObject::Find("tahometer", true);
    ASSERT_NE(tachometer, nullptr);
    EXPECT_NE(tachometer->GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(tachometer->GetComponent<engine::RectTransform>(), nullptr);
    EXPECT_TRUE(GameObject::Find("MainPanel", true)->ActiveSelf());
    EXPECT_FALSE(GameObject::Find("RestartPanel", true)->ActiveSelf());
    EXPECT_NE(GameObject::Find("Road", true), nullptr);
    // The chosen car drives here, bound to the game controller, and finds all it looks up.
    ASSERT_TRUE(Car::player);
    // The controller and the static Car::player have to refer to the same car, or input and ride
    // state would belong to different ones.
    EXPECT_EQ(GameObject::Find("GameController")->GetComponent<GameController>()->BoundCar(), Car::player.Get());
    // An error logged while the scene started fails the map too, which catches problems that the
    // lists of names above do not cover.
    for (const auto& log : engine.Logs()) {
      EXPECT_NE(log.type, engine::LogType::Error) << log.text;
      EXPECT_NE(log.type, engine::LogType::Exception) << log.text;
    }
  }
}

}  // namespace
}  // namespace driving
