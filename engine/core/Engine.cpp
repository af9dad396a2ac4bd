/*
 * Starts and stops the engine and drives its frames. Init gives every subsystem a fresh state,
 * Boot runs the start-up hooks around the first scene load, Run repeats RunFrame, and Shutdown
 * tears everything down. They share one state object holding the configuration and the hook lists.
 * Init replaces that object, so hooks must be registered after Init, and it has no lock, so calls
 * belong on the thread that runs the frames.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/DateTime.h"
#include "engine/core/MainThread.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The list of these is kept sorted by order across all phases; RunHooks picks out the phase it
// needs. The sign of order also tells on which side of the behaviours the hook runs.
struct FrameHook {
  int id;
  FramePhase phase;
  int order;
  std::function<void()> fn;
};

struct StartupHook {
  StartupPhase phase;
  std::string name;
  std::function<void()> fn;
};

struct EngineState {
  bool initialized = false;
  EngineConfig config;
  std::vector<StartupHook> startupHooks;
  std::vector<FrameHook> frameHooks;
  std::vector<std::function<void()>> shutdownHooks;
  // Starts again at 1 with each Init, so an id from an earlier run may belong to a different hook
  // in this one.
  int nextHookId = 1;
  std::chrono::steady_clock::time_point lastFrame;
  bool quitDispatched = false;
};

EngineState& E() {
  static EngineState e;
  return e;
}

// Kept outside EngineState because Init replaces that object and would set the count back.
long long runCount = 0;

void RunHooks(FramePhase phase, bool beforeBehaviours) {
  // Copy: a hook may add or remove hooks.
  auto hooks = E().frameHooks;
  for (auto& h : hooks) {
    // A hook with order -5 runs only in the pass with beforeBehaviours true; order 0 or more runs
    // only in the other pass.
    if (h.phase != phase || (h.order < 0) != beforeBehaviours) continue;
    ObjectLifecycle::CallGuarded(h.fn);
  }
}

void RunHooks(FramePhase phase) { RunHooks(phase, true), RunHooks(phase, false); }

void AdvanceClock() {
  auto& c = detail::Clock();
  double real;
  if (E().config.headless) {
    real = E().config.frameStep;
  } else {
    auto now = std::chrono::steady_clock::now();
    real = std::chrono::duration<double>(now - E().lastFrame).count();
    E().lastFrame = now;
  }
  ++c.frameCount;
  c.realtime += real;
  c.unscaledDelta = static_cast<float>(real);
  c.unscaledTime += real;
  // The cap applies before the scale. With a maximum of 0.1 and a time scale of 2, a frame of 0.5
  // s moves game time by 0.2 s, while realtime and unscaledTime advance by the full 0.5 s.
  c.delta = std::min(static_cast<float>(real), c.maximumDelta) * c.timeScale;
  c.time += c.delta;
  // Moves a fifth of the way to the new delta: from 0.010 with a delta of 0.020 it becomes 0.012.
  // The first frame has no earlier value to blend with and takes its delta whole.
  c.smoothDelta = c.frameCount == 1 ? c.delta : c.smoothDelta + (c.delta - c.smoothDelta) * 0.2f;
}

// Lets fixed time catch up with scaled time in whole steps; the remainder waits for later frames.
// With a fixedDelta of 0.02 and both clocks at 0, a frame of 0.05 runs two steps and leaves 0.01.
// A time scale of 0 adds no steps, and fixedDelta must be above zero for the loop to end.
void FixedSteps() {
  auto& c = detail::Clock();
  // A small tolerance keeps a step from slipping a frame through rounding.
  while (c.fixedTime + c.fixedDelta <= c.time + 1e-9) {
    c.fixedTime += c.fixedDelta;
    c.inFixedStep = true;
    ObjectLifecycle::RunPendingStarts();
    ObjectLifecycle::RunPhase(&Component::FixedUpdate);
    RunHooks(FramePhase::FixedStep);
    Routines::Resume(detail::WakePhase::FixedUpdate);
    c.inFixedStep = false;
  }
}

void DispatchQuit() {
  if (E().quitDispatched) return;
  // Set before the callbacks run, so quitting is announced once per Init even though both RunFrame
  // and Run get here.
  E().quitDispatched = true;
  ObjectLifecycle::ForEachLive([](Component* c) { ObjectLifecycle::Call(c, &Component::OnApplicationQuit); });
  Application::quitting.Invoke();
}

}  // namespace

void Engine::Init(const EngineConfig& config) {
  if (E().initialized) Shutdown();
  E() = EngineState{};
  ++runCount;
  E().config = config;
  E().initialized = true;
  E().lastFrame = std::chrono::steady_clock::now();
  Debug::SetConsoleOutput(!config.quiet);
  detail::ResetClock();
  MainThread::Reset();
  Application::Reset();
  // The path must be settled before the folder is created and the preferences are opened, as both
  // use it. If the folder can't be created, the error is logged and Init carries on.
  if (!config.dataPath.empty()) Application::SetPersistentDataPath(config.dataPath);
  std::error_code ec;
  std::filesystem::create_directories(Application::PersistentDataPath(), ec);
  if (ec) Debug::LogError(Str("Cannot create the data folder ", Application::PersistentDataPath().string(), ": ", ec.message()));
  // Drops a fixed clock or time-zone offset set before this run.
  DateTime::SetNowOverride(std::nullopt);
  DateTime::SetLocalOffsetOverride(std::nullopt);
  PlayerPrefs::Open(Application::PersistentDataPath() / "prefs.db");
  Resources::Reset(config.assetsPath);
  SceneManager::Reset();
  SceneManager::CreateScene("Untitled");
}

void Engine::Shutdown() {
  if (!E().initialized) return;
  auto runShutdownHooks = [] {
    // Taking the list out first lets a running hook register another one without disturbing this
    // loop. The new hook lands in the emptied list, where the second pass below finds it, and no
    // hook runs twice.
    auto hooks = std::move(E().shutdownHooks);
    E().shutdownHooks.clear();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) ObjectLifecycle::CallGuarded(*it);
  };
  runShutdownHooks();
  Routines::StopEverything();
  ObjectLifecycle::DestroyAll();
  // A module the dying objects touched (from OnDisable or OnDestroy) set itself up
  // again: tear it down too, so nothing of this run leaks into the next.
  runShutdownHooks();
  SceneManager::Reset();
  Resources::Reset({});
  MainThread::Reset();
  PlayerPrefs::Close();  // unsaved changes are dropped, as after a crash
  // Cleared only after the teardown, so hooks and dying objects still see IsInitialized as true.
  E().initialized = false;
  E().startupHooks.clear();
  E().frameHooks.clear();
}

bool Engine::IsInitialized() { return E().initialized; }
long long Engine::RunCount() { return runCount; }
const EngineConfig& Engine::Config() { return E().config; }

void Engine::AddStartupHook(StartupPhase phase, std::string name, std::function<void()> hook) {
  E().startupHooks.push_back({phase, std::move(name), std::move(hook)});
}

void Engine::Boot() {
  auto run = [](StartupPhase phase) {
    // Copied at the start of each phase: a hook added during the before-load phase for the
    // after-load phase still runs, but one added for the phase already running does not.
    auto hooks = E().startupHooks;
    for (auto& h : hooks) {
      if (h.phase != phase) continue;
      Debug::LogDebug(Str("Start-up hook (", phase == StartupPhase::BeforeSceneLoad ? "before" : "after",
                     " first scene): ", h.name));
      ObjectLifecycle::CallGuarded(h.fn);
    }
  };
  run(StartupPhase::BeforeSceneLoad);
  if (SceneManager::SceneCountInBuildSettings() == 0) {
    Debug::LogError("The build list is empty: no first scene to load");
  } else {
    SceneManager::LoadScene(0);
    // Carries out the load here rather than at the end of the first frame, so the after-load hooks
    // find the scene in place.
    SceneManager::ProcessPending();
  }
  run(StartupPhase::AfterSceneLoad);
}

void Engine::RunFrame() {
  AdvanceClock();
  RunHooks(FramePhase::Input);
  MainThread::Drain();
  FixedSteps();
  ObjectLifecycle::RunPendingStarts();
  RunHooks(FramePhase::Update, true);
  ObjectLifecycle::RunPhase(&Component::Update);
  RunHooks(FramePhase::Update, false);
  Routines::Resume(detail::WakePhase::Update);
  RunHooks(FramePhase::LateUpdate, true);
  ObjectLifecycle::RunPhase(&Component::LateUpdate);
  RunHooks(FramePhase::LateUpdate, false);
  RunHooks(FramePhase::Render);
  Routines::Resume(detail::WakePhase::EndOfFrame);
  RunHooks(FramePhase::EndOfFrame);
  // Destroys and scene changes wait until the phases above are done, so they don't take objects
  // away in the middle of a phase.
  ObjectLifecycle::ProcessDestroys();
  SceneManager::ProcessPending();
  if (Application::IsQuitting()) DispatchQuit();
}

// The quit callbacks also run when the frame limit ends the loop without a quit request, even with
// maxFrames 0, which runs no frame.
int Engine::Run(long long maxFrames) {
  for (long long i = 0; (maxFrames < 0 || i < maxFrames) && !Application::IsQuitting(); ++i) RunFrame();
  DispatchQuit();
  return Application::ExitCode();
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook, int order) {
  int id = E().nextHookId++;
  auto& hooks = E().frameHooks;
  FrameHook h{id, phase, order, std::move(hook)};
  // upper_bound places the new hook after those of equal order, which keeps registration order
  // among them: adding 0 to orders -1, 0, 0, 5 puts it just before the 5.
  auto at = std::upper_bound(hooks.begin(), hooks.end(), h, [](const FrameHook& a, const FrameHook& b) {
    return a.order < b.order;
  });
  hooks.insert(at, std::move(h));
  return id;
}

void Engine::RemoveFrameHook(int id) {
  std::erase_if(E().frameHooks, [id](const FrameHook& h) { return h.id == id; });
}

void Engine::AddShutdownHook(std::function<void()> hook) { E().shutdownHooks.push_back(std::move(hook)); }

// Takes effect from the next frame, and only in headless runs; windowed frames measure the steady
// clock instead.
void Engine::SetFrameStep(double seconds) { E().config.frameStep = seconds; }

}  // namespace engine
