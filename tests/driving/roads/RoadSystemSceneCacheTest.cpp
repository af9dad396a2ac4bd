/*
 * Drives the per-scene road system cache through a running test engine and reads it back through
 * its entries. A scene's entry comes from GetOrCreateCache, and roads reach it through the systems
 * that list them. Starting, destroying and unloading are followed by a step of the engine before
 * their results are read. The remaining checks cover a scene loaded twice and the cache's own
 * start-up hook.
 */
#include "driving/roads/RoadSystemSceneCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "driving/roads/Road.h"
#include "driving/roads/RoadSystem.h"
#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"
#include "framework/startup/Startup.h"
#include "tests/framework/TestAssets.h"

namespace driving {
namespace {

using engine::GameObject;
using engine::SceneManager;

Road* AddRoad(const char* name, engine::Transform* parent = nullptr) {
  return GameObject::Create(name, parent)->AddComponent<Road>();
}

// With boot false the engine is left unstarted, so a test can set up assets and hooks before
// calling Boot itself.
engine::test::TestEngine::Options WithScenes(std::vector<std::pair<std::string, SceneManager::Builder>> scenes,
                                             bool boot) {
  engine::test::TestEngine::Options options;
  options.scenes = std::move(scenes);
  options.boot = boot;
  return options;
}

TEST(RoadSystemSceneCacheTest, RoadsJoinTheirParentSystemAndAreRecordedWhenTheyBelongToNone) {
  engine::test::TestEngine t;
  GameObject* roads = GameObject::Create("Roads");
  auto* system = roads->AddComponent<RoadSystem>();
  Road* road = AddRoad("Road", roads->transform());
  auto entry = RoadSystemSceneCache::GetOrCreateCache(road->gameObject()->GetScene());
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->Contains(system));
  EXPECT_EQ(entry->TimesRegistered(road), 0);  // not started yet: no system lists it

  t.Step();  // the road starts and joins the system on its parent
  EXPECT_TRUE(system->Contains(road));
  EXPECT_EQ(road->GetSystem(0), system);
  EXPECT_EQ(entry->TimesRegistered(road), 1);

  // Only the component is destroyed: the road lives on without a system, which lets it be
  // registered again below.
  engine::Object::Destroy(system);
  t.Step();
  EXPECT_EQ(entry->roadSystemCount(), 0);
  EXPECT_EQ(road->systemCount(), 0);
  EXPECT_EQ(entry->TimesRegistered(road), 0);

  auto* other = GameObject::Create("Other")->AddComponent<RoadSystem>();
  // The road is no child of this system's object, so it has to be registered by hand.
  road->RegisterInto(other);
  EXPECT_EQ(entry->TimesRegistered(road), 1);
  // The destroyed system still counts: Roads and Other make 2, although only Other is left.
  EXPECT_EQ(entry->nextIndex(), 2);
  EXPECT_EQ(entry->GetNextSystemName(), "Road System 2");

  engine::Object::Destroy(road->gameObject());
  t.Step();
  EXPECT_FALSE(other->Contains(road));
  EXPECT_EQ(other->roadCount(), 0);
}

TEST(RoadSystemSceneCacheTest, UnloadingASceneDropsItsEntryAndLoadingItAgainGathersANewOne) {
  engine::test::TestEngine t(WithScenes({{"Base", [](engine::Scene) {}},
                                         {"Map",
                                          [](engine::Scene) {
                                            auto* system = GameObject::Create("Roads")->AddComponent<RoadSystem>();
                                            // Listed is no child of the system either; its place
                                            // in m_roads is what ties it to the system.
                                            system->m_roads.emplace_back(AddRoad("Listed"));
                                            // Inactive, so it never starts and stays unregistered;
                                            // finding it later needs the flag that includes
                                            // inactive objects.
                                            AddRoad("Lone")->gameObject()->SetActive(false);
                                          }}},
                                        true));
  std::shared_ptr<RSSceneCacheEntry> before;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    SceneManager::LoadScene("Map", engine::LoadSceneMode::Additive);
    t.Step();
    const engine::Scene map = SceneManager::GetSceneByName("Map");
    auto entry = RoadSystemSceneCache::GetOrCreateCache(map);
    ASSERT_TRUE(entry);
    // In round 0 this compares with null. In round 1 the old entry is still held by before, so a
    // new one cannot reuse its address.
    EXPECT_NE(entry, before);
    ASSERT_EQ(entry->roadSystemCount(), 1);
    // Numbering begins afresh with each entry, so the second round expects 1 again.
    EXPECT_EQ(entry->nextIndex(), 1);
    EXPECT_EQ(entry->GetNextSystemName(), "Road System 1");
    auto* listed = GameObject::Find("Listed")->GetComponent<Road>();
    auto* lone = GameObject::Find("Lone", true)->GetComponent<Road>();
    EXPECT_EQ(entry->TimesRegistered(listed), 1);
    EXPECT_EQ(listed->GetSystem(0), entry->GetSystem(0));
    EXPECT_EQ(entry->TimesRegistered(lone), 0);

    SceneManager::UnloadSceneAsync(map);
    t.Step();
    EXPECT_FALSE(RoadSystemSceneCache::GetOrCreateCache(map));
    EXPECT_EQ(entry->roadSystemCount(), 0);  // disposed
    before = entry;
  }
}

TEST(RoadSystemSceneCacheTest, StartsAfterTheFirstSceneEvenWithTheFrameworkHooksSwitchedOff) {
  engine::test::TestEngine t(WithScenes({{"InitScene", [](engine::Scene) {}}}, false));
  // Settings, start-up registration and the probe must all be in place before Boot, which runs the
  // hooks.
  framework::test::UseAssets(t.DataPath() / "assets", {{"ProjectSettings", R"({"static_awake_initialization": false})"}});
  framework::RegisterStartup();
  bool frameworkHookRan = false;
  framework::AddStaticAwakeHook("Probe", [&] { frameworkHookRan = true; });
  engine::Engine::Boot();
  EXPECT_FALSE(frameworkHookRan);
  EXPECT_TRUE(t.HasLog("Start-up hook (after first scene): RoadSystemSceneCache.Initialize"));
  // The framework's hooks (the probe among them) end with their skip; nothing else fails.
  for (const auto& m : t.Logs()) {
    if (m.type == engine::LogType::Exception) {
      EXPECT_NE(m.text.find("by WYN Settings."), std::string::npos) << m.text;
    }
  }
  // Without this the loop above would also pass on a log with no exceptions at all.
  EXPECT_GE(t.CountLogs(engine::LogType::Exception), 1);
}

}  // namespace
}  // namespace driving
