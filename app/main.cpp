// laneshift: the game. With a display it opens a window and runs until it is closed
// (or for --frames N); headless (--headless, no display, or no OpenGL) it runs the
// game loop without one. Either way it prints a one-line JSON summary at the end.
// --scene NAME loads that scene after start-up; --screenshot FILE writes a frame
// as a PNG file a few frames in, then quits (failing headless).

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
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

  int errors = 0;
  int listener = engine::Debug::AddListener([&](const engine::LogMessage& m) {
    errors += m.type == engine::LogType::Error || m.type == engine::LogType::Exception;
  });
  try {
    engine::EngineConfig config;
    config.headless = options.headless;
    if (!options.dataDir.empty()) config.dataPath = options.dataDir;
    engine::Engine::Init(config);
    if (!options.headless && !engine::Window::Open()) {
      options.headless = config.headless = true;  // logged by the window
      engine::Engine::Init(config);
    }
    app::RegisterGame(options);
    engine::Engine::Boot();
    if (!options.scene.empty()) engine::SceneManager::LoadScene(options.scene);
    if (!options.screenshot.empty()) ScheduleScreenshot(options.screenshot);
    long long frames = options.frames ? *options.frames
                       : options.headless ? static_cast<long long>(options.seconds / engine::Engine::Config().frameStep)
                                          : -1;
    int code = engine::Engine::Run(frames);
    std::printf("{\"frames\":%lld,\"seconds\":%.3f,\"scene\":\"%s\",\"errors\":%d}\n", engine::Time::FrameCount(),
                engine::Time::RealtimeSinceStartup(), engine::SceneManager::GetActiveScene().Name().c_str(), errors);
    engine::Engine::Shutdown();
    engine::Debug::RemoveListener(listener);
    return code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "laneshift: unhandled error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "laneshift: unhandled error\n");
  }
  return 1;
}
