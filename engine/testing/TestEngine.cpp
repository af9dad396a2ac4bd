/*
 * Wraps one engine run for a test: the constructor starts it headless, the step methods advance it
 * by calling Engine::RunFrame, and the destructor shuts it down. A log listener fills the list
 * that the log queries search. Set-up order matters: the listener comes first so that messages
 * from Init are caught, and scenes, build list and hooks are in place before Boot.
 */
#include "engine/testing/TestEngine.h"

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/MainThread.h"

namespace engine::test {

namespace {
// Process id, counter and random number together keep tests running side by side out of each
// other's folders.
std::filesystem::path FreshFolder() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  auto name = Str("laneshift-test-", ::getpid(), "-", counter++, "-", rd());
  auto path = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(path);
  return path;
}
}  // namespace

TestEngine::TestEngine() : TestEngine(Options{}) {}

TestEngine::TestEngine(Options options) {
  listener_ = Debug::AddListener([this](const LogMessage& m) {
    // Messages from other threads are dropped, so logs_ needs no lock and HasLog cannot find them.
    if (MainThread::IsMainThread()) logs_.push_back(m);
  });
  ownsData_ = options.dataPath.empty();
  dataPath_ = ownsData_ ? FreshFolder() : options.dataPath;
  EngineConfig config;
  config.headless = true;
  config.frameStep = options.frameStep;
  config.dataPath = dataPath_;
  config.quiet = !options.echoLogs;
  Engine::Init(config);
  std::vector<std::string> buildList;
  for (auto& [name, builder] : options.scenes) {
    SceneManager::RegisterScene(name, builder);
    buildList.push_back(name);
  }
  SceneManager::SetBuildList(buildList);
  for (auto& [phase, hook] : options.startupHooks) Engine::AddStartupHook(phase, "test hook", hook);
  if (options.boot) {
    Engine::Boot();
  } else {
    SceneManager::SetActiveScene(SceneManager::CreateScene("TestScene"));
  }
}

TestEngine::~TestEngine() {
  // Shutdown goes first, while the listener still records and the data folder still exists.
  Engine::Shutdown();
  Debug::RemoveListener(listener_);
  Debug::SetConsoleOutput(true);
  if (ownsData_) {
    // The error code overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataPath_, ec);
  }
}

void TestEngine::Step(int frames) {
  for (int i = 0; i < frames; ++i) Engine::RunFrame();
}

// The condition is first checked after a frame, so one that already holds still costs a frame, and
// maxFrames of 0 answers false unchecked.
bool TestEngine::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    Engine::RunFrame();
    if (condition()) return true;
  }
  return false;
}

bool TestEngine::StepUntilWithin(const std::function<bool()>& condition, double wallSeconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  for (;;) {
    Engine::RunFrame();
    if (condition()) return true;
    // Tested after the condition, so even a zero limit gives one frame and one check.
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void TestEngine::StepSeconds(double seconds) {
  // The nanosecond of slack saves an extra frame when rounding leaves the clock just short of the
  // target.
  double end = Time::RealtimeSinceStartup() + seconds - 1e-9;
  while (Time::RealtimeSinceStartup() < end) Engine::RunFrame();
}

bool TestEngine::HasLog(std::string_view text) const {
  for (auto& m : logs_) {
    if (m.text.find(text) != std::string::npos) return true;
  }
  return false;
}

bool TestEngine::HasLog(std::string_view text, LogType type) const {
  for (auto& m : logs_) {
    if (m.type == type && m.text.find(text) != std::string::npos) return true;
  }
  return false;
}

int TestEngine::CountLogs(LogType type) const {
  int n = 0;
  for (auto& m : logs_) n += m.type == type;
  return n;
}

}  // namespace engine::test
