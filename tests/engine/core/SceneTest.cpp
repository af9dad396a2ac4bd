/*
 * Checks how scenes are booted, loaded, held back, stacked and unloaded. Each test builds a
 * TestEngine, whose constructor may already load the first scene, then queues work through
 * SceneManager and calls Step to let it take effect. Marker components write their lifecycle calls
 * into one shared log, so tests that compare its contents clear it before building the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

struct Marker : Behaviour {
  void Awake() override { g_log.push_back(gameObject()->Name() + ".Awake"); }
  void Start() override { g_log.push_back(gameObject()->Name() + ".Start"); }
  void OnDestroy() override { g_log.push_back(gameObject()->Name() + ".OnDestroy"); }
};

// The name is captured by value because the builder runs later, when its scene loads, after the
// parameter is gone.
SceneManager::Builder Builds(std::string object) {
  return [object](Scene) { GameObject::Create(object)->AddComponent<Marker>(); };
}

// InitScene comes first in the list, which makes it the scene that boot loads.
test::TestEngine::Options ThreeScenes(bool boot) {
  test::TestEngine::Options o;
  o.scenes = {{"InitScene", Builds("init")}, {"Menu", Builds("menu")}, {"Map", Builds("map")}};
  o.boot = boot;
  return o;
}

TEST(SceneTest, BootRunsHookPhasesAroundTheFirstScene) {
  g_log.clear();
  auto options = ThreeScenes(true);
  options.startupHooks = {{StartupPhase::BeforeSceneLoad, [] { g_log.push_back("before"); }},
                          {StartupPhase::AfterSceneLoad, [] { g_log.push_back("after"); }}};
  test::TestEngine engine(options);
  // Boot has finished inside the constructor: Awake runs between the two hooks, while Start waits
  // for the first Step.
  EXPECT_EQ(g_log, (std::vector<std::string>{"before", "init.Awake", "after"}));
  engine.Step();
  EXPECT_EQ(g_log.back(), "init.Start");
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "InitScene");
}

TEST(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationAllowed) {
  g_log.clear();
  test::TestEngine engine(ThreeScenes(true));
  int loadedEvents = 0;
  // The comparison adds 1 for Menu and 0 for another scene, so a final count of 1 means exactly
  // one load event.
  SceneManager::sceneLoaded += [&](Scene s, LoadSceneMode) { loadedEvents += s.Name() == "Menu"; };
  auto op = SceneManager::LoadSceneAsync("Menu");
  ASSERT_TRUE(op);
  op->SetAllowSceneActivation(false);
  // Ten frames go by to show that the load stays parked at 0.9 and the old scene stays active
  // until activation is allowed.
  engine.Step(10);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "InitScene");
  bool completed = false;
  op->OnCompleted([&](AsyncOperation&) { completed = true; });
  op->SetAllowSceneActivation(true);
  engine.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Menu");
  EXPECT_EQ(GameObject::Find("init"), nullptr);
  EXPECT_NE(GameObject::Find("menu"), nullptr);
}

TEST(SceneTest, SingleLoadKeepsPersistentObjectsAndAdditiveKeepsBoth) {
  g_log.clear();
  test::TestEngine engine(ThreeScenes(true));
  auto* keeper = GameObject::Create("keeper");
  Object::DontDestroyOnLoad(keeper);
  SceneManager::LoadScene("Menu");
  engine.Step();
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  SceneManager::LoadScene("Map", LoadSceneMode::Additive);
  engine.Step();
  EXPECT_NE(GameObject::Find("menu"), nullptr);
  EXPECT_NE(GameObject::Find("map"), nullptr);
  // Menu and Map make two; the scene count does not include a place for the persistent keeper.
  EXPECT_EQ(SceneManager::SceneCount(), 2);
  auto op = SceneManager::UnloadSceneAsync("Map");
  engine.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(GameObject::Find("map"), nullptr);
  EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST(SceneTest, UnknownSceneIsAnErrorNotACrash) {
  test::TestEngine engine(ThreeScenes(true));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  // Only indices 0 to 2 exist here. The bad name and the bad index each log one error, and the
  // active scene stays.
  SceneManager::LoadScene(7);
  engine.Step();
  EXPECT_EQ(engine.CountLogs(LogType::Error), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "InitScene");
}

TEST(SceneTest, CreatedSceneReceivesObjectsWhenActive) {
  test::TestEngine engine;
  Scene extra = SceneManager::CreateScene("Extra");
  ASSERT_TRUE(extra.IsLoaded());
  SceneManager::SetActiveScene(extra);
  auto* go = GameObject::Create("inside");
  EXPECT_EQ(go->GetScene(), extra);
  EXPECT_EQ(extra.RootCount(), 1);
  // A second scene with a name already in use comes back invalid.
  EXPECT_FALSE(SceneManager::CreateScene("Extra").IsValid());
}

}  // namespace
