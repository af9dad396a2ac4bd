// laneshift: the game. With a display it opens a window; headless (--headless or no
// display) it runs the game loop without one and prints a one-line JSON summary.

#include <cstdio>
#include <cstdlib>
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

namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
  app::CommandLine options = app::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::fprintf(stderr, "laneshift: %s\n%s", options.error.c_str(), app::CommandLine::Usage());
    return 2;
  }
  if (!HasDisplay()) options.headless = true;

  int errors = 0;
  int listener = engine::Debug::AddListener([&](const engine::LogMessage& m) {
    errors += m.type == engine::LogType::Error || m.type == engine::LogType::Exception;
  });
  try {
    engine::EngineConfig config;
    config.headless = options.headless;
    if (!options.dataDir.empty()) config.dataPath = options.dataDir;
    engine::Engine::Init(config);
    app::RegisterGame(options);
    engine::Engine::Boot();
    long long frames = options.frames ? *options.frames
                                      : static_cast<long long>(options.seconds / engine::Engine::Config().frameStep);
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
