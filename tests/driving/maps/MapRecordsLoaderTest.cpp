/*
 * Runs the map records loader against a real preferences store. LoadRecords fills the caller's
 * record from the cache, the stored JSON or an older key, and SaveRecords writes one and leaves
 * the loader dirty until a scene change flushes it. Corrupt text has to give defaults.
 */
#include <gtest/gtest.h>

#include "driving/maps/MapRecordsLoader.h"
#include "engine/Engine.h"
#include "engine/testing/TestEngine.h"
#include "framework/data/JsonData.h"

using namespace driving;

namespace {

class MapRecordsLoaderTest : public ::testing::Test {
 protected:
  MapRecordsLoaderTest() : t_(Options()) {}
  // Static because the constructor calls it to initialise t_, before the fixture's members exist.
  static engine::test::TestEngine::Options Options() {
    engine::test::TestEngine::Options o;
    o.scenes = {{"A", [](engine::Scene) {}}, {"B", [](engine::Scene) {}}};
    o.boot = true;
    return o;
  }
  void SetUp() override {
    auto* go = engine::GameObject::Create("records");
    // The loader has to outlive LoadScene: destroyed with its scene, it would leave loader_
    // dangling in the flush test.
    engine::Object::DontDestroyOnLoad(go);
    loader_ = go->AddComponent<MapRecordsLoader>();
  }
  engine::test::TestEngine t_;
  MapRecordsLoader* loader_ = nullptr;
};

TEST_F(MapRecordsLoaderTest, OlderKeysMigrateAndTheCacheWins) {
  // Only the older score key exists here, so maxScore comes from it and the other values stay 0.
  engine::PlayerPrefs::SetInt("HighScoreLakeside", 1200);
  MapRecordsSaveData r;
  loader_->LoadRecords("Lakeside", r);
  EXPECT_EQ(framework::JsonData::ToJson(r), R"({"id":"Lakeside","maxScore":1200,"maxDrift":0,"maxSpeed":0})");
  // The store now disagrees with the first load, so 1200 below can only come from the cache.
  engine::PlayerPrefs::SetString("Lakeside_Records", R"({"id":"Lakeside","maxScore":5,"maxDrift":5,"maxSpeed":5})");
  loader_->LoadRecords("Lakeside", r);
  EXPECT_EQ(r.maxScore, 1200);  // cached copy
  // Loading never writes: the store keeps what was put there.
  EXPECT_NE(engine::PlayerPrefs::GetString("Lakeside_Records").find("\"maxScore\":5"), std::string::npos);
}

TEST_F(MapRecordsLoaderTest, CorruptRecordGivesDefaultsAndTheNextSaveMendsIt) {
  engine::PlayerPrefs::SetString("Highland_Records", "{not json");
  MapRecordsSaveData r;
  loader_->LoadRecords("Highland", r);
  EXPECT_EQ(r.id, "Highland");
  EXPECT_EQ(r.maxScore, 0);
  EXPECT_TRUE(t_.HasLog("corrupt", engine::LogType::Error));
  r.maxScore = 300;
  loader_->SaveRecords(r);
  EXPECT_EQ(engine::PlayerPrefs::GetString("Highland_Records"), R"({"id":"Highland","maxScore":300,"maxDrift":0,"maxSpeed":0})");
  // An empty id would otherwise be stored under the bare key "_Records", which belongs to no map.
  loader_->SaveRecords(MapRecordsSaveData("", 9, 9, 9));  // ignored
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("_Records"));
}

TEST_F(MapRecordsLoaderTest, SceneChangeFlushesOnceWhenDirty) {
  loader_->SaveRecords(MapRecordsSaveData("Lakeside", 10, 1, 100));
  EXPECT_TRUE(loader_->IsDirty());
  engine::SceneManager::LoadScene("B");
  t_.Step();
  EXPECT_FALSE(loader_->IsDirty());
  // The flush reached the file: a fresh store sees the record.
  engine::PlayerPrefs::Close();
  engine::PlayerPrefs::Open(t_.DataPath() / "prefs.db");
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("Lakeside_Records"));
}

}  // namespace
