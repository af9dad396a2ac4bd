#pragma once
// Engine: start-up, the frame loop and shut-down.
//
// One frame:
//   Input hooks -> main-thread queue -> fixed steps as scaled time demands, each:
//   pending Starts, FixedUpdate, FixedStep hooks (physics and contacts), fixed-step
//   waits -> pending Starts -> Update (hooks with order < 0 before the behaviours,
//   the rest after) -> routines -> LateUpdate -> Render hooks -> end-of-frame waits
//   -> EndOfFrame hooks -> deferred destroys -> scene loads and unloads -> quit.
// Headless runs advance the real clock by a fixed step per frame, so a run is
// reproducible; windowed runs read the system's steady clock.

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

enum class StartupPhase : int { BeforeSceneLoad = 0, AfterSceneLoad = 1 };
enum class FramePhase : int { Input = 0, FixedStep = 1, Update = 2, LateUpdate = 3, Render = 4, EndOfFrame = 5 };

struct EngineConfig {
  bool headless = true;
  double frameStep = 1.0 / 60.0;       // real seconds per frame when headless
  std::filesystem::path dataPath;      // empty: the user's data folder
  std::filesystem::path assetsPath;    // empty: the assets folder of the source tree
  bool quiet = false;                  // no log echo to standard error
};

class Engine {
 public:
  // The engine's name and version, as diagnostics show them.
  static constexpr const char* kName = "Laneshift Engine";
  static constexpr const char* kVersion = "1.0";

  static void Init(const EngineConfig& config);
  static void Shutdown();
  static bool IsInitialized();
  // Counts the calls of Init: state kept for one run notices a new run by it.
  static long long RunCount();
  static const EngineConfig& Config();

  // Hooks run in registration order; register them explicitly from start-up code.
  static void AddStartupHook(StartupPhase phase, std::string name, std::function<void()> hook);
  // Runs the before-load hooks, loads build index 0, wakes it, runs the after-load hooks.
  static void Boot();

  static void RunFrame();
  // Runs frames until Application::Quit or maxFrames (negative: no limit); answers the exit code.
  static int Run(long long maxFrames = -1);

  // Engine modules (physics, rendering, input, UI, tweening) plug into the frame here.
  static int AddFrameHook(FramePhase phase, std::function<void()> hook, int order = 0);
  static void RemoveFrameHook(int id);
  // Functions run by Shutdown before the objects are destroyed, newest first; those
  // added while the objects are destroyed run after that.
  static void AddShutdownHook(std::function<void()> hook);

  static void SetFrameStep(double seconds);
};

}  // namespace engine
