// The program's start-up as `laneshift` runs it: the game's registration, then Boot.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/Game.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "engine/tween/Tweens.h"
#include "framework/application/ApplicationEventAgent.h"
#include "framework/application/PauseManager.h"
#include "framework/context/GameContext.h"
#include "framework/context/ResourceManager.h"
#include "framework/input/TouchesCache.h"
#include "multiplayer/NetworkManager.h"
#include "framework/services/ServiceContainer.h"
#include "framework/settings/WYNSettings.h"
#include "framework/startup/Bootstrapper.h"
#include "framework/startup/Startup.h"
#include "tests/framework/TestAssets.h"

namespace {

using engine::SceneManager;

// Boots the game with a probe among the framework's after-scene hooks; `settings`
// replaces the shipped ProjectSettings when given.
struct BootedGame {
  // Declared first, so the engine exists before the constructor body writes assets, adds the hook
  // and boots.
  engine::test::TestEngine t;
  bool probeRan = false;

  // Everything Boot reads must be in place before it: the replaced settings, then the game's
  // registration, then the probe among the hooks. A null `settings` writes nothing and leaves the
  // shipped assets in use. The probe's lambda holds `this`, so the object must stay where it was
  // built.
  explicit BootedGame(const char* settings = nullptr) {
    if (settings) framework::test::UseAssets(t.DataPath() / "assets", {{"ProjectSettings", settings}});
    app::RegisterGame(app::CommandLine{});
    framework::AddStaticAwakeHook("Probe", [this] { probeRan = true; });
    engine::Engine::Boot();
    t.Step(5);
  }
};

TEST(StartupTest, ShippedSettingsBootIntoTheInitSceneWithThePersistentSystems) {
  BootedGame game;
  const auto& t = game.t;
  for (const char* hook : {"WYNSettings", "NextFrameCall", "Bootstrapper.Execute"}) {
    EXPECT_TRUE(t.HasLog(std::string("Start-up hook (before first scene): ") + hook)) << hook;
  }
  EXPECT_TRUE(t.HasLog("Start-up hook (after first scene): Probe"));
  EXPECT_TRUE(game.probeRan);
  EXPECT_EQ(t.CountLogs(engine::LogType::Error) + t.CountLogs(engine::LogType::Exception), 0);

  // Both objects must sit in the persistent scene, or a switch from the first scene to the next
  // would destroy them.
  for (const char* name : {framework::Bootstrapper::kObjectName, framework::ServiceContainer::kContainerName}) {
    engine::GameObject* go = engine::GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    EXPECT_EQ(go->GetScene(), SceneManager::PersistentScene()) << name;
  }
  engine::GameObject* systems = engine::GameObject::Find(framework::Bootstrapper::kObjectName);
  // Pointers are compared, so the context must hand out the very components on the systems object,
  // not second instances.
  EXPECT_EQ(framework::GameContext::Instance(), systems->GetComponent<framework::GameContext>());
  EXPECT_EQ(framework::GameContext::NetworkManager(), systems->GetComponent<multiplayer::NetworkManager>());
  EXPECT_EQ(framework::GameContext::ResourceManager(), systems->GetComponent<framework::ResourceManager>());
  EXPECT_TRUE(framework::TouchesCache::HasInstance());
  EXPECT_NE(framework::ApplicationEventAgent::Instance(), nullptr);
  const auto& list = SceneManager::BuildList();
  // A first scene that is not in the list would end the start with the error the next test
  // provokes.
  EXPECT_NE(std::find(list.begin(), list.end(), framework::WYNSettings::Settings().first_scene_name), list.end())
      << "the first scene of the settings is in the build list";
}

TEST(StartupTest, StaticAwakeSwitchedOffStopsTheFrameworkHooksAtTheirFirstStep) {
  // Each pass boots its own engine, and `on` serves as the expected value, so one body checks both
  // states of the switch.
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    BootedGame game(on ? R"({"static_awake_initialization": true})" : R"({"static_awake_initialization": false})");
    EXPECT_EQ(game.probeRan, on);
    EXPECT_EQ(engine::Tweens::Settings().logLevel,
              on ? engine::TweenLogLevel::ErrorsOnly : engine::TweenLogLevel::Default);
    engine::Application::SetPaused(true);
    EXPECT_EQ(framework::PauseManager::IsPaused(), on) << "the pause manager follows the application only when on";
    // With the switch on, the application's pause has already set this; the off pass is the one
    // that shows an explicit pause going from false to true.
    framework::PauseManager::SetPause(true);
    EXPECT_TRUE(framework::PauseManager::IsPaused()) << "explicit pauses work either way";
    EXPECT_EQ(game.t.HasLog("by WYN Settings.", engine::LogType::Exception), !on);
    // The systems object is expected in both passes, so the switch does not govern its creation.
    EXPECT_NE(engine::GameObject::Find(framework::Bootstrapper::kObjectName), nullptr);
    // Switched on, the start heads for the first scene of the settings (these settings
    // name the default "MainMenu", which the game has not: the transition ends at the
    // no-connection panel); off, it stays in "InitScene".
    game.t.Step(60);
    EXPECT_EQ(game.t.HasLog("Scene switch: InitScene -> MainMenu"), on);
    EXPECT_EQ(game.t.HasLog("First scene MainMenu are not found.", engine::LogType::Error), on);
    // The same scene for two reasons: switched on, the target cannot be loaded; switched off, no
    // switch is attempted.
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "InitScene");
  }
}

}  // namespace
