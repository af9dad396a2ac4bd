/*
 * Exercises two ways to reach a single shared object. The Singleton tests create, duplicate and
 * destroy components, and use callback counters and a witness component to see when the
 * registration changes hands. The SingletonAsset test puts JSON files in a folder, takes them away
 * again and watches when Instance throws, loads or answers from its cache.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "framework/core/Singleton.h"
#include "framework/core/SingletonAsset.h"
#include "framework/data/JsonRecord.h"
#include "tests/framework/TestAssets.h"

namespace framework {
namespace {

// Counts its callbacks. The destroyed count is static because it is read after the instance is
// gone, so a test that uses it must reset it first.
class Loader : public Singleton<Loader> {
 public:
  int assigned = 0;
  int enabled = 0;
  inline static int destroyed = 0;
  void OnEnable() override { ++enabled; }

 protected:
  void OnInstanceAssigned() override { ++assigned; }
  void OnInstanceDestroyed() override { ++destroyed; }
};

// Watches the registration from the destruction of its own object.
class Witness : public engine::Behaviour {
 public:
  bool* hadInstance = nullptr;
  void OnDestroy() override {
    if (hadInstance) *hadInstance = Loader::HasInstance() || Loader::Instance();
  }
};

TEST(SingletonTest, DuplicateLosesOnlyItsOwnComponentAndNeverRuns) {
  engine::test::TestEngine t;
  auto* first = engine::GameObject::Create("first")->AddComponent<Loader>();
  auto* other = engine::GameObject::Create("other");
  auto* witness = other->AddComponent<Witness>();
  auto* duplicate = other->AddComponent<Loader>();
  // The duplicate may be read only before the step, which removes the component. Zero here shows
  // that neither callback ran, even on creation.
  EXPECT_EQ(duplicate->assigned, 0);
  EXPECT_EQ(duplicate->enabled, 0);
  t.Step();
  EXPECT_EQ(Loader::Instance(), first);
  EXPECT_EQ(first->assigned, 1);
  EXPECT_EQ(other->GetComponent<Loader>(), nullptr);
  EXPECT_EQ(other->GetComponent<Witness>(), witness);
  EXPECT_TRUE(other->IsAlive());
}

TEST(SingletonTest, HasInstanceIsFalseFromTheMomentOfDestruction) {
  engine::test::TestEngine t;
  Loader::destroyed = 0;
  // Starts as true so that the false expected below also proves that the witness's OnDestroy ran.
  bool hadInstance = true;
  auto* go = engine::GameObject::Create("loader");
  go->AddComponent<Witness>()->hadInstance = &hadInstance;  // destroyed before the Loader
  go->AddComponent<Loader>();
  ASSERT_TRUE(Loader::HasInstance());
  engine::Object::Destroy(go);
  t.Step();
  EXPECT_FALSE(hadInstance);
  EXPECT_EQ(Loader::destroyed, 1);
  EXPECT_FALSE(Loader::HasInstance());

  // The destroyed instance must leave the place free: a later Loader registers as the first one
  // did and gets its own OnInstanceAssigned call.
  auto* next = engine::GameObject::Create("next")->AddComponent<Loader>();
  EXPECT_EQ(Loader::Instance(), next);
  EXPECT_EQ(next->assigned, 1);
}

TEST(SingletonTest, SceneBoundInstanceLeavesWithItsSceneAndTheNextCopyRegisters) {
  engine::test::TestEngine::Options options;
  auto build = [](engine::Scene) { engine::GameObject::Create("menu")->AddComponent<Loader>(); };
  options.scenes = {{"Menu", build}, {"Road", [](engine::Scene) {}}};
  options.boot = true;
  engine::test::TestEngine t(options);
  // Booting has already built Menu, the first scene in the list, so the instance exists before any
  // step.
  Loader* menu = Loader::Instance();
  ASSERT_NE(menu, nullptr);
  engine::SceneManager::LoadScene("Road");
  t.Step();
  EXPECT_FALSE(Loader::HasInstance());
  engine::SceneManager::LoadScene("Menu");
  t.Step();
  EXPECT_TRUE(Loader::HasInstance());
}

struct ClientSettings : SingletonAsset<ClientSettings> {
  // Assets are looked up by folder, not by file name: both Network/a and Network/b count as
  // candidates.
  static constexpr const char* kResourcesFolder = "Network";
  std::string version;
};
JSON_RECORD(ClientSettings, version)

TEST(SingletonAssetTest, ExactlyOneAssetIsLoadedOnceAndCached) {
  engine::test::TestEngine t;
  auto assets = t.DataPath() / "assets";
  test::UseAssets(assets, {});
  // A failed lookup must not be remembered. This call and the one with two assets both throw, yet
  // the same Instance call succeeds once exactly one file is left.
  EXPECT_THROW(ClientSettings::Instance(), std::filesystem::filesystem_error);
  test::UseAssets(assets, {{"Network/a", R"({"version":"1"})"}, {"Network/b", R"({"version":"2"})"}});
  try {
    ClientSettings::Instance();
    ADD_FAILURE() << "two assets must throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Multiple instance of the object found in the resources.");
  }
  std::filesystem::remove(assets / "Network/b.json");
  EXPECT_EQ(ClientSettings::Instance().version, "1");
  // With the last file gone, version 1 can come only from the cache.
  std::filesystem::remove(assets / "Network/a.json");
  EXPECT_EQ(ClientSettings::Instance().version, "1") << "cached";
}

}  // namespace
}  // namespace framework
