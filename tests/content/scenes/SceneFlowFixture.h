#pragma once
// Scene-flow tests: a headless engine with a small build list ("InitScene", "First",
// "Second") and the framework's start-up, plus helpers to record the load progress.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/wyn/SceneLoaderBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "framework/logging/WYNDebugExtensions.h"
#include "framework/settings/WYNSettings.h"
#include "framework/startup/Startup.h"
#include "tests/framework/TestAssets.h"

namespace content::test {

inline engine::test::TestEngine::Options SceneFlowOptions(std::vector<std::string> scenes = {"InitScene", "First",
                                                                                           "Second"}) {
  engine::test::TestEngine::Options options;
  for (const std::string& name : scenes) options.scenes.emplace_back(name, [](engine::Scene) {});
  return options;
}

// Boots into the first scene of the list with the framework's start-up; `settings`
// (JSON) replaces the project settings, "First" being the first scene by default.
struct SceneFlow {
  engine::test::TestEngine t;
  std::vector<float> progress;
  engine::Action<float> recorder{[this](float p) { progress.push_back(p); }};

  explicit SceneFlow(std::vector<std::string> scenes = {"InitScene", "First", "Second"},
                     const std::string& settings = R"({"first_scene_name": "First", "transition_duration": 0})")
      : t(SceneFlowOptions(std::move(scenes))) {
    framework::test::UseAssets(t.DataPath() / "assets", {{"ProjectSettings", settings}});
    engine::Resources::RegisterTemplate("Systems", [] { return engine::GameObject::Create("Systems"); });
    framework::RegisterStartup();
    // The loader's information lines, which the tests read.
    framework::WYNDebugExtensions::SetEnabled(framework::WYNDebug::SceneLoader, true);
    engine::Engine::Boot();
    wyn::SceneLoaderBase::OnLoadProgressChange() += recorder;
  }
  std::string Active() const { return engine::SceneManager::GetActiveScene().Name(); }
  bool StepUntilIdle(int frames = 600) {
    return t.StepUntil([] { return !wyn::SceneLoaderBase::IsLoadingLevel(); }, frames);
  }
};

}  // namespace content::test
