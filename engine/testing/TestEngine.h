#pragma once
// TestEngine: boots a headless engine on a temporary data folder for one test.
//
//   engine::test::TestEngine t;            // empty active scene "TestScene"
//   auto* go = engine::GameObject::Create("car");
//   t.Step(10);
//   EXPECT_TRUE(t.HasLog("crashed"));
//
// With scenes and boot, it behaves like the program: the build list's first scene
// loads through Engine::Boot with the start-up hooks.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace engine::test {

class TestEngine {
 public:
  struct Options {
    // Registered in this order; also the build list.
    std::vector<std::pair<std::string, SceneManager::Builder>> scenes;
    // Start-up hooks to register before Boot.
    std::vector<std::pair<StartupPhase, std::function<void()>>> startupHooks;
    bool boot = false;                 // run Engine::Boot (needs scenes)
    double frameStep = 1.0 / 60.0;
    bool echoLogs = false;             // also print logs to standard error
    std::filesystem::path dataPath;    // empty: a fresh temporary folder, removed afterwards
  };

  TestEngine();
  explicit TestEngine(Options options);
  ~TestEngine();
  TestEngine(const TestEngine&) = delete;
  TestEngine& operator=(const TestEngine&) = delete;

  void Step(int frames = 1);
  // Steps until the condition holds (checked after each frame); false if it never did.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 100000);
  // Steps frames, a millisecond of wall-clock time apart, until the condition holds or
  // wallSeconds have passed: for work of other threads (downloads, servers) to arrive.
  bool StepUntilWithin(const std::function<bool()>& condition, double wallSeconds = 60.0);
  // Steps frames until `seconds` of real (unscaled) time have passed.
  void StepSeconds(double seconds);

  const std::vector<LogMessage>& Logs() const { return logs_; }
  bool HasLog(std::string_view text) const;
  bool HasLog(std::string_view text, LogType type) const;
  int CountLogs(LogType type) const;
  void ClearLogs() { logs_.clear(); }

  const std::filesystem::path& DataPath() const { return dataPath_; }

 private:
  std::filesystem::path dataPath_;
  bool ownsData_ = false;
  int listener_ = 0;
  std::vector<LogMessage> logs_;
};

}  // namespace engine::test
