// laneshift: the game. It starts as on the phone: "InitScene", the preloader, then
// "Menu" (see app/StartFlow.h); --scene NAME goes straight to that scene through the
// loading screen (a map's ride with the car of --car ID; another scene, RenderDemo or
// UiDemo, just loads). With a display it opens a window, the player drives with the
// keyboard and it runs until the window is closed (or for --frames N, or --seconds S);
// headless (--headless, no display, or no OpenGL) it plays on from the menu as a
// player does (play, then go on the map chooser) and the autopilot drives that ride
// (or the --scene one) for --seconds S (60), seeded by --seed N; --frames N
// alone runs the start for N frames. Without --frames, the run's time counts from
// the moment the program has arrived where it is headed. Either way its last line is
// a JSON summary naming the scene it played. A headless ride ends with its results
// panel (after a crash, or at the end of its time) and its coins banked, then goes
// home to the menu's garage by the results' home button ("back" in the summary);
// --pilot bonuses,hunt,crash sends its autopilot after the bonus pick-ups, the hunt
// target or into a traffic car. --mp plays a room's ride from the menu's
// multiplayer view (app/MultiplayerRun.h), which the room ends. --screenshot FILE
// writes the run's last frame as a PNG file (the 10th after arriving when the run
// has no other end), failing headless. Bad arguments, an unknown scene, map or car
// exit 2.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/MultiplayerRun.h"
#include "app/RideRunner.h"
#include "app/RideSetup.h"
#include "app/RunEnd.h"
#include "app/StartFlow.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/window/Window.h"
#include "platform/PlatformSettings.h"
#include "platform/web/WebClient.h"

namespace {

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

// What is wrong with the scene, map and car asked for; empty when they exist.
std::string UnknownChoice(const app::CommandLine& options) {
  if (!options.scene.empty() && !engine::SceneManager::IsRegistered(options.scene)) {
    return "unknown scene '" + options.scene + "'; the scenes are: " + Join(engine::SceneManager::RegisteredScenes());
  }
  if (options.mp.mode == app::MultiplayerChoice::Mode::Create && !app::RideSetup::IsMap(options.mp.map)) {
    std::vector<std::string> maps;
    for (const std::string& scene : engine::SceneManager::BuildList()) {
      if (app::RideSetup::IsMap(scene)) maps.push_back(scene);
    }
    return "unknown map '" + options.mp.map + "'; the maps are: " + Join(maps);
  }
  const auto cars = app::RideSetup::CarIds();
  if (!options.car.empty() && std::find(cars.begin(), cars.end(), options.car) == cars.end()) {
    return "unknown car '" + options.car + "'; the cars are: " + Join(cars);
  }
  return {};
}

// The longest the start may take before the run's time counts anyway.
constexpr float kStartLimitSeconds = 30.0f;

bool ArrivedOrLate() { return app::StartFlow::Arrived() || engine::Time::UnscaledTime() > kStartLimitSeconds; }

}  // namespace

int main(int argc, char** argv) {
  // Errors from the very start (the preference store opens with the engine) count in
  // the summary, with those of the ride.
  int startupErrors = 0;
  const int startupListener = engine::Debug::AddListener([&startupErrors](const engine::LogMessage& m) {
    startupErrors += m.type == engine::LogType::Error || m.type == engine::LogType::Exception;
  });

  app::CommandLine options = app::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (options.help) {
    std::fputs(app::CommandLine::Usage(), stdout);
    return 0;
  }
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
    if (!options.contentHost.empty()) {
      platform::PlatformSettings settings = platform::PlatformSettings::Get();
      settings.content.primaryHost = options.contentHost;
      platform::PlatformSettings::Set(settings);
    }
    if (!options.contentCa.empty()) platform::WebClient::SetTestTrustedCaFile(options.contentCa);
    app::RegisterGame(options);
    if (std::string unknown = UnknownChoice(options); !unknown.empty()) {
      std::fprintf(stderr, "laneshift: %s\n", unknown.c_str());
      engine::Engine::Shutdown();
      return 2;
    }
    const double seconds = options.seconds.value_or(app::CommandLine::kDefaultHeadlessSeconds);
    long long frames = options.frames ? *options.frames
                       : options.headless ? static_cast<long long>(seconds / engine::Engine::Config().frameStep)
                                          : -1;
    int code;
    {
      app::RideRunner ride(options.headless && app::StartFlow::PlaysRide(options));
      const bool room = options.mp.mode != app::MultiplayerChoice::Mode::None;
      std::optional<app::MultiplayerRun> roomRun;
      if (room) roomRun.emplace();
      engine::Debug::RemoveListener(startupListener);
      engine::Engine::Boot();
      // A single player's autopilot ride ends itself, with its results; a room's ride
      // ends with the room. --frames counts from the start, otherwise the run counts
      // once it has arrived.
      if (devtools::Autopilot* pilot = ride.Pilot()) {
        if (options.pilotBonuses) pilot->RequestBonuses();
        if (options.pilotHunt) pilot->RequestHunt();
        if (options.pilotCrash) pilot->RequestCrash();
      }
      const bool piloted = ride.Pilot() != nullptr && !room;
      if (piloted) ride.GoHomeAfterResults();
      bool (*started)() = options.frames ? nullptr : room ? &app::MultiplayerRun::ArrivedOrLate : &ArrivedOrLate;
      app::RunEnd end(piloted ? -1 : frames, options.headless ? std::nullopt : options.seconds, options.screenshot,
                      started);
      code = piloted ? ride.Run(frames, started) : ride.Run(end.Frames());
      if (!end.ScreenshotDone()) {
        std::fprintf(stderr, "laneshift: the run ended before its screenshot frame; %s is not written\n",
                     options.screenshot.c_str());
        if (code == 0) code = 1;
      }
      app::RideSummary summary = ride.Summary();
      summary.errors += startupErrors;
      if (roomRun) summary.room = roomRun->Summary();
      std::printf("%s\n", summary.ToJson().c_str());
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
