// laneshift: the game. It starts a ride on the map of --scene NAME (the first map
// when none is given) with the car of --car ID; another scene (RenderDemo) just
// loads. With a display it opens a window, the player drives with the keyboard and
// it runs until the window is closed (or for --frames N); headless (--headless, no
// display, or no OpenGL) the autopilot drives for --seconds S (60), seeded by
// --seed N. Either way its last line is a JSON summary of the ride.
// --screenshot FILE writes a frame as a PNG file a few frames in, then quits
// (failing headless).

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/RideRunner.h"
#include "app/RideSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenCapture.h"
#include "engine/window/Window.h"

namespace {

// Frames drawn before the screenshot, so the scene asked for has loaded and settled.
constexpr long long kScreenshotFrame = 10;

void ScheduleScreenshot(const std::string& path) {
  engine::Engine::AddFrameHook(engine::FramePhase::Update, [path, asked = false]() mutable {
    if (asked || engine::Time::FrameCount() < kScreenshotFrame) return;
    asked = true;
    engine::ScreenCapture::CaptureScreenshot(path, [](bool written) { engine::Application::Quit(written ? 0 : 1); });
  });
}

}  // namespace

int main(int argc, char** argv) {
  app::CommandLine options = app::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::fprintf(stderr, "laneshift: %s\n%s", options.error.c_str(), app::CommandLine::Usage());
    return 2;
  }
  if (!engine::Window::HasDisplay()) options.headless = true;

  try {
    engine::EngineConfig config;
    config.headless = options.headless;
    if (!options.dataDir.empty()) config.dataPath = options.dataDir;
    engine::Engine::Init(config);
    if (!options.headless && !engine::Window::Open()) {
      options.headless = config.headless = true;  // logged by the window
      engine::Engine::Init(config);
    }
    if (options.seed) engine::Random::InitState(*options.seed);
    app::RegisterGame(options);
    const std::string scene = options.scene.empty() ? app::RideSetup::DefaultScene() : options.scene;
    long long frames = options.frames ? *options.frames
                       : options.headless ? static_cast<long long>(options.seconds / engine::Engine::Config().frameStep)
                                          : -1;
    int code;
    {
      app::RideRunner ride(options.headless && app::RideSetup::IsMap(scene));
      engine::Engine::Boot();
      if (app::RideSetup::IsMap(scene)) {
        app::RideSetup::Prepare(scene, options.car.empty() ? app::RideSetup::DefaultCar() : options.car);
      }
      if (!scene.empty()) engine::SceneManager::LoadScene(scene);
      if (!options.screenshot.empty()) ScheduleScreenshot(options.screenshot);
      code = ride.Run(frames);
      std::printf("%s\n", ride.Summary().ToJson().c_str());
    }
    engine::Engine::Shutdown();
    return code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "laneshift: unhandled error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "laneshift: unhandled error\n");
  }
  return 1;
}
