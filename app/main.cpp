// laneshift: the game. It starts as on the phone: "InitScene", the preloader, then
// "Menu" (see app/StartFlow.h); --scene NAME goes straight to that scene through the
// loading screen (a map's ride with the car of --car ID; another scene, RenderDemo or
// UiDemo, just loads). With a display it opens a window, the player drives with the
// keyboard and it runs until the window is closed (or for --frames N); headless
// (--headless, no display, or no OpenGL) it plays a ride with the autopilot on the
// first map (or the --scene one) for --seconds S (60) once the ride's scene is up,
// seeded by --seed N, unless only --frames N is given: then it runs the start for N
// frames. Either way its last line is a JSON summary naming the active scene.
// --screenshot FILE writes a frame as a PNG file a few frames after the program has
// arrived where it is headed, then quits (failing headless).

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/RideRunner.h"
#include "app/StartFlow.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/ScreenCapture.h"
#include "engine/window/Window.h"

namespace {

// Frames drawn after arriving before the screenshot, so the scene has settled.
constexpr long long kScreenshotFrames = 10;
// The longest the start may take headless before the ride's time counts anyway.
constexpr double kStartLimitSeconds = 30.0;

void ScheduleScreenshot(const std::string& path) {
  // Shared: the engine calls copies of its hooks.
  struct Progress {
    long long settled = 0;
    bool asked = false;
  };
  auto state = std::make_shared<Progress>();
  engine::Engine::AddFrameHook(engine::FramePhase::Update, [path, state] {
    if (state->asked) return;
    state->settled = app::StartFlow::Arrived() ? state->settled + 1 : 0;
    if (state->settled < kScreenshotFrames) return;
    state->asked = true;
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
    const bool ride = app::StartFlow::PlaysRide(options);
    const double step = engine::Engine::Config().frameStep;
    long long frames = options.frames ? *options.frames : options.headless ? static_cast<long long>(options.seconds / step)
                                                                           : -1;
    int code = 0;
    {
      app::RideRunner runner(options.headless && ride);
      engine::Engine::Boot();
      if (!options.screenshot.empty()) ScheduleScreenshot(options.screenshot);
      // A headless ride counts its time from the moment the ride's scene is up.
      if (options.headless && ride && !options.frames) {
        const auto limit = static_cast<long long>(kStartLimitSeconds / step);
        for (long long i = 0; i < limit && !app::StartFlow::Arrived() && !engine::Application::IsQuitting(); ++i) {
          engine::Engine::RunFrame();
        }
      }
      code = runner.Run(frames);
      std::printf("%s\n", runner.Summary().ToJson().c_str());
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
