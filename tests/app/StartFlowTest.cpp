// The program's start as `laneshift` runs it: InitScene, the framework's move to the
// preloader, the loading screen through "Empty" to "Menu"; a headless ride goes on
// from there; every switch is logged with the scene it leaves and the one it loads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.h"
#include "app/StartFlow.h"
#include "content/remote/RemoteContentPreloader.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/TransitionHandler.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"

namespace {

struct Start {
  engine::test::TestEngine t;
  std::vector<std::string> actives;
  std::vector<float> progress;

  explicit Start(const app::CommandLine& options) {
    app::RegisterGame(options);
    engine::SceneManager::activeSceneChanged += engine::Action<engine::Scene, engine::Scene>(
        [this](engine::Scene, engine::Scene now) {
          if (!now.Name().empty()) actives.push_back(now.Name());  // none between two scenes
        });
    content::TransitionHandler::progressChanged() +=
        engine::Action<float>([this](float p) { progress.push_back(p); });
    engine::Engine::Boot();
  }
};

TEST(StartFlowTest, TheStartGoesFromInitSceneThroughThePreloaderAndEmptyToMenu) {
  Start start(app::CommandLine{});
  EXPECT_EQ(app::StartFlow::Destination(), "Menu");
  ASSERT_TRUE(start.t.StepUntil(&app::StartFlow::Arrived, 600));
  EXPECT_EQ(start.actives, (std::vector<std::string>{"InitScene", "Preloader", "Empty", "Menu"}));
  EXPECT_TRUE(start.t.HasLog("Scene switch: InitScene -> Preloader"));
  EXPECT_TRUE(start.t.HasLog("Scene switch: Preloader -> Menu (through Empty)"));
  EXPECT_TRUE(content::RemoteContentPreloader::IsDownloaded());
  // The game loader's share: 0.1 for the empty scene, 0.5 once the preloader is gone,
  // then the load's steps.
  ASSERT_GE(start.progress.size(), 3u);
  EXPECT_FLOAT_EQ(start.progress[0], 0.1f);
  EXPECT_FLOAT_EQ(start.progress[1], 0.5f);
  EXPECT_GT(start.progress.back(), 0.5f);
  EXPECT_FALSE(content::LoadingScreen::Instance()->IsShown()) << "the menu hides it";
  EXPECT_EQ(start.t.CountLogs(engine::LogType::Error) + start.t.CountLogs(engine::LogType::Exception), 0);
}

TEST(StartFlowTest, AHeadlessRideGoesOnFromMenuToTheFirstMap) {
  app::CommandLine options;
  options.headless = true;
  EXPECT_TRUE(app::StartFlow::PlaysRide(options));
  options.frames = 100;
  EXPECT_FALSE(app::StartFlow::PlaysRide(options)) << "--frames alone runs the start";
  options.seconds = 5.0;
  EXPECT_TRUE(app::StartFlow::PlaysRide(options));
  options.frames.reset();

  Start start(options);
  ASSERT_TRUE(start.t.StepUntil(&app::StartFlow::Arrived, 1200));
  const std::string map = app::StartFlow::Destination();
  EXPECT_EQ(start.actives, (std::vector<std::string>{"InitScene", "Preloader", "Empty", "Menu", "Empty", map}));
  EXPECT_TRUE(start.t.HasLog("Scene switch: Menu -> " + map + " (through Empty)"));
}

}  // namespace
